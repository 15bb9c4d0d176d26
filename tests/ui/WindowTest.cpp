// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and shutdown of the window: the position file read when it is
// shown and written by every way of closing it.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FakePlatform.h"
#include "Help.h"
#include "Main.h"
#include "PositionFile.h"

using namespace medcalc;

class TWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void PositionRestoredOnShow_data();
    void PositionRestoredOnShow();
    void NoFileKeepsPlaceAndFits();
    void CloseWritesPosition_data();
    void CloseWritesPosition();
    void ConfigFolderWhenExecutableFolderReadOnly();
    void FolderInPlaceOfFile();
    void InstalledCopyUsesConfigFolder();
    void InstalledUnderAnotherPrefix_data();
    void InstalledUnderAnotherPrefix();
    void HasInstalledLayout_data();
    void HasInstalledLayout();
    void IsInstalledCopy_data();
    void IsInstalledCopy();
    void ConfigFolder_data();
    void ConfigFolder();

private:
    QByteArray ReadIni() const;
    void WriteIni(const QByteArray& text) const;

    std::unique_ptr<QTemporaryDir> FFolder;
    TFakePlatform FPlatform;
};

void TWindowTest::init() {
    FFolder = std::make_unique<QTemporaryDir>();
    FPlatform = TFakePlatform();
    FPlatform.executablePath = FFolder->filePath("medcalc");
    FPlatform.configFolder = FFolder->filePath("config/medcalc");
}

QByteArray TWindowTest::ReadIni() const {
    QFile file(FFolder->filePath("medcalc.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void TWindowTest::WriteIni(const QByteArray& text) const {
    QFile file(FFolder->filePath("medcalc.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TWindowTest::PositionRestoredOnShow_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("saved place") << QByteArray("[Options]\nleft=300\ntop=200\n") << QPoint(300, 200);
    QTest::newRow("only left") << QByteArray("[Options]\nleft=300\n") << QPoint(300, 10);
    QTest::newRow("no section") << QByteArray("; nothing\n") << QPoint(10, 10);
    QTest::newRow("letters and fractions") << QByteArray("[Options]\nleft=abc\ntop=12.5\n") << QPoint(10, 10);
    // x -1: the frame's right edge on the monitor's right edge; y -1: its
    // bottom edge on the monitor's bottom edge
    QTest::newRow("left 3000 on a 1920 monitor") << QByteArray("[Options]\nleft=3000\ntop=20\n") << QPoint(-1, 20);
    QTest::newRow("left -500") << QByteArray("[Options]\nleft=-500\ntop=20\n") << QPoint(0, 20);
    // Crafted files: the window's far edge lies beyond the int range.
    QTest::newRow("left 2147483056") << QByteArray("[Options]\nleft=2147483056\ntop=20\n") << QPoint(-1, 20);
    QTest::newRow("top 2147483317") << QByteArray("[Options]\nleft=20\ntop=2147483317\n") << QPoint(20, -1);
    QTest::newRow("left 2147483647") << QByteArray("[Options]\nleft=2147483647\ntop=20\n") << QPoint(-1, 20);
    QTest::newRow("left and top -2147483648")
        << QByteArray("[Options]\nleft=-2147483648\ntop=-2147483648\n") << QPoint(0, 0);
}

void TWindowTest::PositionRestoredOnShow() {
    QFETCH(QByteArray, ini);
    QFETCH(QPoint, expected);
    WriteIni(ini);
    TVesmiraDlg window(FPlatform);
    window.show();
    if (expected.x() == -1) {
        QCOMPARE(window.frameGeometry().right(), 1919);
    } else {
        QCOMPARE(window.x(), expected.x());
    }
    if (expected.y() == -1) {
        QCOMPARE(window.frameGeometry().bottom(), 1079);
    } else {
        QCOMPARE(window.y(), expected.y());
    }
    QCOMPARE(FPlatform.calls, QStringList{"Fit"});
    // Shown once: a second show reads nothing again.
    window.hide();
    window.show();
    QCOMPARE(FPlatform.calls, QStringList{"Fit"});
}

void TWindowTest::NoFileKeepsPlaceAndFits() {
    TVesmiraDlg window(FPlatform);
    window.move(100, 120);
    window.show();
    QCOMPARE(window.pos(), QPoint(100, 120));
    QCOMPARE(FPlatform.calls, QStringList{"Fit"});
    QCOMPARE(ReadIni(), QByteArray("<none>"));
}

void TWindowTest::CloseWritesPosition_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("menu Закрыть") << true;
    QTest::newRow("window close") << false;
}

void TWindowTest::CloseWritesPosition() {
    QFETCH(bool, fromMenu);
    WriteIni("; kept\n[Options]\nleft=1\ntop=2\n[Other]\nk=v\n");
    TVesmiraDlg window(FPlatform);
    window.show();
    window.move(250, 140);
    if (fromMenu) {
        window.Control<QAction>(u"mi_Exit")->trigger();
    } else {
        QVERIFY(window.close());
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(ReadIni(), QByteArray("; kept\n[Options]\nleft=250\ntop=140\n[Other]\nk=v\n"));
}

void TWindowTest::ConfigFolderWhenExecutableFolderReadOnly() {
    FPlatform.folderWritable = false;
    TVesmiraDlg window(FPlatform);
    QCOMPARE(window.IniFileName(), FFolder->filePath("config/medcalc/medcalc.ini"));
    window.show();
    window.move(33, 44);
    window.close();
    QFile file(FFolder->filePath("config/medcalc/medcalc.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Options]\nleft=33\ntop=44\n"));
    QCOMPARE(ReadIni(), QByteArray("<none>"));
}

// Loading treats the folder as no file; saving fails without a message and
// the window still closes.
void TWindowTest::FolderInPlaceOfFile() {
    QVERIFY(QDir().mkdir(FFolder->filePath("medcalc.ini")));
    TVesmiraDlg window(FPlatform);
    window.move(70, 80);
    window.show();
    QCOMPARE(window.pos(), QPoint(70, 80));
    QVERIFY(window.close());
    QCOMPARE(FPlatform.calls, QStringList{"Fit"});
    QVERIFY(QFileInfo(FFolder->filePath("medcalc.ini")).isDir());
}

// A copy in the folder it was installed into keeps its file in the
// configuration folder even where it could write beside itself (as root
// in /usr/bin: "sudo medcalc").
void TWindowTest::InstalledCopyUsesConfigFolder() {
    const QStringList installed = InstalledProgramFolders();
    QVERIFY(!installed.isEmpty());
    FPlatform.executablePath = installed.first() + "/medcalc";
    FPlatform.folderWritable = true;
    TVesmiraDlg window(FPlatform);
    QCOMPARE(window.IniFileName(), FFolder->filePath("config/medcalc/medcalc.ini"));
}

// "cmake --install --prefix" into any folder: the data folder beside the
// program folder marks the copy as installed, and its position file goes to
// the configuration folder, not into its program folder.
void TWindowTest::InstalledUnderAnotherPrefix_data() {
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed layout") << true << "config/medcalc/medcalc.ini";
    QTest::newRow("a copy by hand, no data folder") << false << "prefix/bin/medcalc.ini";
}

void TWindowTest::InstalledUnderAnotherPrefix() {
    QFETCH(bool, dataFolder);
    QFETCH(QString, expected);
    QVERIFY(QDir(FFolder->path()).mkpath("prefix/bin"));
    const QString data = QDir::cleanPath(FFolder->filePath("prefix/bin/") + kDataFolderFromExecutable);
    if (dataFolder) QVERIFY(QDir().mkpath(data));
    FPlatform.executablePath = FFolder->filePath("prefix/bin/medcalc");
    FPlatform.folderWritable = true;
    TVesmiraDlg window(FPlatform);
    QCOMPARE(window.IniFileName(), FFolder->filePath(expected));
    window.show();
    window.move(21, 22);
    QVERIFY(window.close());
    QVERIFY(QFileInfo(FFolder->filePath(expected)).isFile());
    QCOMPARE(QFileInfo::exists(FFolder->filePath("prefix/bin/medcalc.ini")), !dataFolder);
}

void TWindowTest::HasInstalledLayout_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("dataFromExecutable");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("exists");
    QTest::newRow("/opt prefix") << "/opt/m/bin/medcalc"
                                 << "../share/medcalc"
                                 << "/opt/m/share/medcalc" << true;
    QTest::newRow("no data folder") << "/home/u/tools/medcalc"
                                    << "../share/medcalc"
                                    << "/home/u/share/medcalc" << false;
    QTest::newRow("no data folder known") << "/opt/m/bin/medcalc"
                                          << ""
                                          << "" << false;
}

void TWindowTest::HasInstalledLayout() {
    QFETCH(QString, executable);
    QFETCH(QString, dataFromExecutable);
    QFETCH(QString, asked);
    QFETCH(bool, exists);
    QStringList questions;
    const bool installed = medcalc::HasInstalledLayout(executable, dataFromExecutable, [&](const QString& path) {
        questions << path;
        return path == asked && exists;
    });
    QCOMPARE(installed, exists);
    QCOMPARE(questions, asked.isEmpty() ? QStringList{} : QStringList{asked});
}

void TWindowTest::IsInstalledCopy_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("expected");
    QTest::newRow("/usr/bin") << "/usr/bin/medcalc" << QStringList{"/usr/local/bin", "/usr/bin"} << true;
    QTest::newRow("a path through ..") << "/usr/lib/../bin/medcalc" << QStringList{"/usr/bin"} << true;
    QTest::newRow("a build folder") << "/home/u/build/app/medcalc" << QStringList{"/usr/bin"} << false;
    QTest::newRow("a folder below the installed one") << "/usr/bin/sub/medcalc" << QStringList{"/usr/bin"} << false;
    QTest::newRow("no installed folders") << "/usr/bin/medcalc" << QStringList{} << false;
}

void TWindowTest::IsInstalledCopy() {
    QFETCH(QString, executable);
    QFETCH(QStringList, installed);
    QFETCH(bool, expected);
    QCOMPARE(medcalc::IsInstalledCopy(executable, installed), expected);
}

void TWindowTest::ConfigFolder_data() {
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute XDG_CONFIG_HOME") << "/cfg"
                                              << "/cfg/medcalc";
    QTest::newRow("relative XDG_CONFIG_HOME: ignored") << "rel/cfg"
                                                       << "/home/u/.config/medcalc";
    QTest::newRow("./ is relative too") << "./cfg"
                                        << "/home/u/.config/medcalc";
    QTest::newRow("empty") << ""
                           << "/home/u/.config/medcalc";
}

void TWindowTest::ConfigFolder() {
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    QCOMPARE(medcalc::ConfigFolder(xdg, "/home/u", "medcalc"), expected);
}

QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
