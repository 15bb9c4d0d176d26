// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts the platform layer shows and the file checks of its Qt side.
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "QtPlatform.h"

using namespace medcalc;

namespace {

// A limit for a hang only: the wait ends as soon as the opener does.
constexpr int kOpenerWait = 120000;
// Set in the environment, the test program starts an opener and exits.
constexpr const char* kStartOpenerAndExit = "MEDCALC_TEST_START_OPENER_AND_EXIT";

}  // namespace

class TPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void ErrorBoxText_data();
    void ErrorBoxText();
    void FileExists();
    void ConfigFolderIgnoresRelativeXdgConfigHome_data();
    void ConfigFolderIgnoresRelativeXdgConfigHome();
    void ReadOnlyFolderIsNotWritable();
    void HourGlassIsNotStacked();
    void OwnedBoxOpensOverItsWindow();
    void NoticeBoxTakesNoKeystroke();
    void OpeningAMissingDocumentFails();
    void OpenerRunsWithoutBlocking();
    void OpenerLeftRunningAtExit();

private:
    // Puts an opener script that waits for the returned file first on
    // PATH (for this process and its children).
    static QString WriteBlockingOpener(const QTemporaryDir& folder);
    static bool Running(pid_t process);
};

void TPlatformTest::ErrorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letter") << "Деление на ноль"
                            << "Деление на ноль.";
    QTest::newRow("Latin letter") << "Invalid floating point operation"
                                  << "Invalid floating point operation.";
    QTest::newRow("full stop") << "Сбой."
                               << "Сбой.";
    QTest::newRow("digit sorts after '.'") << "Код: 5"
                                           << "Код: 5.";
    QTest::newRow("'/' sorts after '.'") << "a/"
                                         << "a/.";
    QTest::newRow("'!' sorts before '.'") << "Готово!"
                                          << "Готово!";
    QTest::newRow("'-' sorts before '.'") << "a-"
                                          << "a-";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("empty") << ""
                           << "";
}

void TPlatformTest::ErrorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(medcalc::ErrorBoxText(message), expected);
}

void TPlatformTest::FileExists() {
    QTemporaryDir folder;
    TQtPlatform platform;
    const QString file = folder.filePath("a.ini");
    QVERIFY(!platform.FileExists(file));
    QFile create(file);
    QVERIFY(create.open(QIODevice::WriteOnly));
    create.close();
    QVERIFY(platform.FileExists(file));
    QVERIFY(QDir().mkdir(folder.filePath("b.ini")));
    QVERIFY(!platform.FileExists(folder.filePath("b.ini")));
    QVERIFY(platform.FolderWritable(folder.path()));
    QVERIFY(!platform.FolderWritable(file));
}

void TPlatformTest::ConfigFolderIgnoresRelativeXdgConfigHome_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath() + "/.config/" + QCoreApplication::applicationName();
    QTest::newRow("relative") << QByteArray("rel/cfg") << home;
    QTest::newRow("absolute") << QByteArray("/cfg") << "/cfg/" + QCoreApplication::applicationName();
    QTest::newRow("empty") << QByteArray() << home;
}

void TPlatformTest::ConfigFolderIgnoresRelativeXdgConfigHome() {
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", xdg);
    const QString folder = TQtPlatform().UserConfigFolder();
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", saved);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    QCOMPARE(folder, expected);
}

// A folder of mode 555 is not used for the position file, also by root,
// who could write there anyway.
void TPlatformTest::ReadOnlyFolderIsNotWritable() {
    QTemporaryDir folder;
    QVERIFY(QDir().mkdir(folder.filePath("bin")));
    const QByteArray bin = QFile::encodeName(folder.filePath("bin"));
    QCOMPARE(chmod(bin.constData(), 0555), 0);
    const bool writable = TQtPlatform().FolderWritable(folder.filePath("bin"));
    chmod(bin.constData(), 0755);
    QVERIFY(!writable);
    QVERIFY(TQtPlatform().FolderWritable(folder.filePath("bin")));
}

// Setting the hourglass twice and the default once leaves no cursor
// override behind.
void TPlatformTest::HourGlassIsNotStacked() {
    TQtPlatform platform;
    platform.SetScreenCursor(TScreenCursor::HourGlass);
    platform.SetScreenCursor(TScreenCursor::HourGlass);
    QVERIFY(QApplication::overrideCursor());
    platform.SetScreenCursor(TScreenCursor::Default);
    QVERIFY(!QApplication::overrideCursor());
}

// A box with an owner is the owner's child and opens over it, not in the
// middle of the screen.
void TPlatformTest::OwnedBoxOpensOverItsWindow() {
    TQtPlatform platform;
    QWidget owner;
    owner.setGeometry(60, 700, 700, 300);  // far from the screen's middle
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, 60000));
    QWidget* parent = nullptr;
    QRect box;
    // The box is modal: look at it and close it from the event loop.
    QTimer::singleShot(0, &owner, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (shown == nullptr) return;
        parent = shown->parentWidget();
        box = shown->frameGeometry();
        shown->close();
    });
    platform.MessageBox(&owner, "Системная ошибка.  Код: 4.", "medcalc", TMessageIcon::Stop);
    QCOMPARE(parent, &owner);
    QVERIFY2(owner.frameGeometry().contains(box.center()), qPrintable(QString("box at %1,%2, window at %3,%4")
                                                                          .arg(box.center().x())
                                                                          .arg(box.center().y())
                                                                          .arg(owner.x())
                                                                          .arg(owner.y())));
}

// A late failure's box comes while the user types into a box of the window:
// the window keeps the keyboard and is not blocked, so every key reaches
// the box it was typed into, and the notice stays until closed.
void TPlatformTest::NoticeBoxTakesNoKeystroke() {
    TQtPlatform platform;
    QWidget owner;
    auto* edit = new QLineEdit(&owner);
    owner.setGeometry(60, 200, 400, 200);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner, 60000));
    edit->setFocus();
    QTest::keyClick(owner.windowHandle(), Qt::Key_1, Qt::NoModifier);
    platform.NoticeBox(&owner, "Системная ошибка.  Код: 4.", "medcalc", TMessageIcon::Stop);
    QMessageBox* notice = owner.findChild<QMessageBox*>();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("Системная ошибка.  Код: 4."));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Keys as the window system delivers them, which a modal box would block.
    QTest::keyClick(owner.windowHandle(), Qt::Key_7, Qt::NoModifier);
    QTest::keyClick(owner.windowHandle(), Qt::Key_5, Qt::NoModifier);
    QCOMPARE(edit->text(), QString("175"));
    QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(notice->isVisible());
    notice->button(QMessageBox::Ok)->click();
    QTRY_VERIFY_WITH_TIMEOUT(owner.findChild<QMessageBox*>() == nullptr, 60000);
}

// The opener's own answer, not a launcher's: a missing document is a
// failure with the opener's code (2), told when the opener ends, or 127 at
// once when no opener is installed.
void TPlatformTest::OpeningAMissingDocumentFails() {
    TQtPlatform platform;
    QTemporaryDir folder;
    std::optional<TOpenOutcome> ended;
    TOpenOutcome outcome =
        platform.OpenDocument(folder.filePath("Medcalc_ru.htm"), [&ended](const TOpenOutcome& end) { ended = end; });
    if (outcome.Succeeded()) {
        QTRY_VERIFY_WITH_TIMEOUT(ended.has_value(), kOpenerWait);
        outcome = *ended;
    }
    QVERIFY(!outcome.Succeeded());
    QVERIFY2(outcome.code == 2 || outcome.code == kOpenerMissing, qPrintable(QString::number(outcome.code)));
    QCOMPARE(outcome.text, OpenerErrorText(outcome.code));
}

// An opener that stays running (one that runs the browser itself) does not
// hold the caller up: OpenDocument returns while it runs, and its end is
// told later.
void TPlatformTest::OpenerRunsWithoutBlocking() {
    QTemporaryDir folder;
    const QString release = WriteBlockingOpener(folder);
    TQtPlatform platform;
    std::optional<TOpenOutcome> ended;
    const TOpenOutcome started =
        platform.OpenDocument("https://example.org/", [&ended](const TOpenOutcome& end) { ended = end; });
    QVERIFY(started.Succeeded());
    QCoreApplication::processEvents();
    QVERIFY(!ended.has_value());  // it cannot end before it is released
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(ended.has_value(), kOpenerWait);
    QCOMPARE(ended->code, 4);
    QCOMPARE(ended->text, OpenerErrorText(4));
}

// A program that exits while its opener still runs leaves the opener
// running and prints nothing about it (Qt's ~QProcess would kill it and
// say "Destroyed while process ... is still running").
void TPlatformTest::OpenerLeftRunningAtExit() {
    QTemporaryDir folder;
    const QString release = WriteBlockingOpener(folder);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStartOpenerAndExit, "1");
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForFinished(kOpenerWait));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray printed = program.readAllStandardError() + program.readAllStandardOutput();
    QVERIFY2(!printed.contains("QProcess"), printed.constData());
    // The opener notes its process id when it runs, which on a busy machine
    // may be after the program has exited.
    const QString pidFile = folder.filePath("opener.pid");
    pid_t opener = 0;
    const auto noted = [&] {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly)) opener = pid_t(file.readAll().trimmed().toLongLong());
        return opener > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(noted(), kOpenerWait);
    QCOMPARE(kill(opener, 0), 0);  // still running
    // Released, it ends: the test leaves no opener behind.
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(!Running(opener), kOpenerWait);
}

// Whether a process runs: it exists and is not a zombie waiting for a
// parent to collect it (the opener's parent, the program, has exited).
bool TPlatformTest::Running(pid_t process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) != "Z";
}

QString TPlatformTest::WriteBlockingOpener(const QTemporaryDir& folder) {
    // It notes its process id, waits until the test releases it, and
    // then fails with code 4. The waiting is the test's to end, not a time;
    // it also ends when its folder is gone, should a test stop early.
    const QString script = folder.filePath("xdg-open");
    const QString release = folder.filePath("release");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) return release;
    file.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(folder.filePath("opener.pid")) + "'\n" + "while [ ! -e '" +
               QFile::encodeName(release) + "' ] && [ -d '" + QFile::encodeName(folder.path()) +
               "' ]; do sleep 0.05; done\nexit 4\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder.path()) + ":" + qgetenv("PATH"));
    return release;
}

// As a program of its own: starts an opener and exits while it runs.
int StartOpenerAndExit() {
    TQtPlatform platform;
    platform.OpenDocument("https://example.org/", [](const TOpenOutcome&) {});
    return 0;
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kStartOpenerAndExit)) return StartOpenerAndExit();
    TPlatformTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "PlatformTest.moc"
