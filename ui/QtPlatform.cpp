// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "FileAccess.h"
#include "MonitorFit.h"
#include "PositionFile.h"
#include "ProgramName.h"
#include "WindowPosition.h"

namespace medcalc {

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::None: return QMessageBox::NoIcon;
    case TMessageIcon::Information: return QMessageBox::Information;
    case TMessageIcon::Warning: return QMessageBox::Warning;
    case TMessageIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void ShowBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

QString Title() { return ProgramNames(QCoreApplication::applicationFilePath()).title; }

// Openers still running when their platform went away: neither deleted
// (~QProcess would kill them and complain on standard error) nor waited
// for. Reachable to the end, so no leak checker counts them.
std::vector<QProcess*>& LeftRunning() {
    static auto* openers = new std::vector<QProcess*>;
    return *openers;
}

}  // namespace

void TQtPlatform::Beep() { QApplication::beep(); }

TQtPlatform::~TQtPlatform() {
    for (QProcess* opener : FOpeners) {
        QObject::disconnect(opener, nullptr, nullptr, nullptr);
        LeftRunning().push_back(opener);
    }
}

// The desktop's opener, run directly (no shell) so that its exit status is
// the honest outcome: QDesktopServices::openUrl answers true as soon as a
// launcher starts, even when the document then fails to open. Only its
// start is waited for; on a desktop it hands the target over and ends at
// once, without one it runs the program itself and ends with it.
TOpenOutcome TQtPlatform::OpenDocument(const QString& target, std::function<void(const TOpenOutcome&)> ended) {
    // The opener takes a path or an address; a path opens as a local file.
    const QString argument = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target).toString() : target;
    auto* opener = new QProcess;  // no parent: see ~TQtPlatform
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({argument});
    opener->setStandardInputFile(QProcess::nullDevice());
    // What it prints goes where ours goes, not into a buffer that grows.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return {kOpenerMissing, OpenerErrorText(kOpenerMissing)};
    }
    FOpeners.append(opener);
    QObject::connect(opener, &QProcess::finished, opener,
                     [this, opener, ended = std::move(ended)](int exitCode, QProcess::ExitStatus status) {
                         FOpeners.removeOne(opener);
                         opener->deleteLater();
                         const int code = status == QProcess::NormalExit ? exitCode : kOpenerCrashed;
                         try {
                             ended(code == 0 ? TOpenOutcome{} : TOpenOutcome{code, OpenerErrorText(code)});
                         } catch (...) {  // nothing may unwind into Qt's event loop
                         }
                     });
    return {};
}

void TQtPlatform::InformationMessage(const QString& text) {
    // No owner: the box is centred on the screen. Lines joined by CR LF
    // show as lines.
    ShowBox(nullptr, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), Title(), TMessageIcon::None);
}

void TQtPlatform::MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) {
    ShowBox(owner, text, caption, icon);
}

void TQtPlatform::NoticeBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) {
    auto* box = new QMessageBox(BoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);  // a message box is modal unless told otherwise
    box->show();
}

void TQtPlatform::ErrorBox(const QString& message) {
    ShowBox(QApplication::activeWindow(), ErrorBoxText(message), Title(), TMessageIcon::Stop);
}

bool TQtPlatform::CtrlKeyDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

QString TQtPlatform::UserLanguage() {
    const QString name = QLocale::system().name();  // "ru_RU", or "C"
    const QString language = name.section(u'_', 0, 0).toLower();
    return language == u"c" ? QString() : language;
}

QString TQtPlatform::ExecutablePath() { return QCoreApplication::applicationFilePath(); }

bool TQtPlatform::FileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool TQtPlatform::FolderWritable(const QString& folder) {
    return QFileInfo(folder).isDir() && PermissionBitsGrantWrite(folder);
}

// Not QStandardPaths: Qt 6.4 takes a relative XDG_CONFIG_HOME as it is,
// relative to the current folder.
QString TQtPlatform::UserConfigFolder() {
    return ConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath(), QCoreApplication::applicationName());
}

void TQtPlatform::SetScreenCursor(TScreenCursor cursor) {
    const bool hourGlass = cursor == TScreenCursor::HourGlass;
    if (hourGlass == FHourGlass) return;
    if (hourGlass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    FHourGlass = hourGlass;
}

QPoint TQtPlatform::FitOnNearestMonitor(QPoint corner, QSize frameSize) {
    QList<TDesktopRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) monitors.append(MonitorRect(screen->geometry()));
    // Corner and size apart: frameGeometry() of a window at a position near
    // the end of the int range has a right edge that QRect cannot hold.
    const TDesktopRect frame = WindowRect(corner, frameSize);
    const int nearest = NearestMonitor(frame, monitors);
    return nearest < 0 ? corner : FitOnMonitor(frame, monitors[nearest]);
}

}  // namespace medcalc
