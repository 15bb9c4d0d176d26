// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window asks of the desktop: sounds, message boxes, opening
// documents, keyboard and cursor state, paths and monitors. The window
// talks only to this interface, so tests can hand it a recording fake.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace medcalc {

enum class TMessageIcon { None, Information, Warning, Stop };

enum class TScreenCursor { Default, HourGlass };

// What the desktop's opener answered: code 0 when the document or address
// was handed to a program, else the opener's code and a text for it.
struct TOpenOutcome {
    int code = 0;
    QString text;
    bool Succeeded() const { return code == 0; }
};

class TPlatform {
public:
    virtual ~TPlatform() = default;

    // The default system sound.
    virtual void Beep() = 0;
    // Starts the desktop's opener on a local document (an absolute path) or
    // a web address ("https://..."), without a shell in between, and
    // returns as soon as it has started: code 0, or kOpenerMissing when no
    // opener could be started. How the opener ends is told later, from the
    // event loop, to `ended` (which must not throw); an opener still
    // running when the program exits is left running and tells nothing.
    virtual TOpenOutcome OpenDocument(const QString& target, std::function<void(const TOpenOutcome&)> ended) = 0;
    // Modal box with the text, one OK button, no icon, centred on the
    // screen, captioned with the application title.
    virtual void InformationMessage(const QString& text) = 0;
    // Modal box owned by `owner` with the text, caption and icon, one OK
    // button.
    virtual void MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) = 0;
    // The same box for news that comes while the user may be typing (an
    // opener that failed after it started): shown over `owner` without
    // taking the keyboard or blocking the window, so no keystroke meant
    // for a box is swallowed; it stays until its OK is pressed.
    virtual void NoticeBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) = 0;
    // The box for an error that escaped an event handler: ErrorBoxText of
    // the message, stop icon, OK, captioned with the application title.
    virtual void ErrorBox(const QString& message) = 0;
    // True while a Ctrl key is held down.
    virtual bool CtrlKeyDown() = 0;
    // The user's language as a lower-case ISO 639 code ("ru", "en"), or
    // empty when the system names none.
    virtual QString UserLanguage() = 0;
    // Absolute path of the running executable.
    virtual QString ExecutablePath() = 0;
    // True for an existing file; false for a folder or nothing.
    virtual bool FileExists(const QString& path) = 0;
    // True when the folder's permission bits let this process create files
    // in it (PermissionBitsGrantWrite: root's power over the bits does not
    // count).
    virtual bool FolderWritable(const QString& folder) = 0;
    // The user's configuration folder for this program (may not exist yet):
    // ConfigFolder of XDG_CONFIG_HOME, the home folder and the program's
    // name.
    virtual QString UserConfigFolder() = 0;
    // The cursor over all the program's windows.
    virtual void SetScreenCursor(TScreenCursor cursor) = 0;
    // The corner that puts a window of the frame size with its frame at the
    // corner wholly onto the monitor nearest to it (FitOnMonitor); the
    // corner itself when there is no monitor.
    virtual QPoint FitOnNearestMonitor(QPoint corner, QSize frameSize) = 0;
};

// Opener codes of our own, beside xdg-open's 1 to 4: no opener could be
// started, or it crashed.
inline constexpr int kOpenerMissing = 127;
inline constexpr int kOpenerCrashed = 128;

// A text for an opener's exit code, in Russian like the window.
//   2 -> "Документ или адрес не существует."   127 -> "Не установлена программа открытия ..."
QString OpenerErrorText(int code);

// The message of a failed open: "Системная ошибка.  Код: 4.\nНи одна программа ...";
// code 0 gives "Сбой вызова функции системы".
QString OpenFailureMessage(const TOpenOutcome& outcome);

// The error box's text: a "." is appended when the last character sorts
// after ".".
//   "Деление на ноль" -> "Деление на ноль."   "Сбой." -> "Сбой."
//   "Код: 5" -> "Код: 5."   "Готово!" -> "Готово!"   "" -> ""
QString ErrorBoxText(const QString& message);

}  // namespace medcalc
