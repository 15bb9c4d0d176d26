// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The help command of an installed program: the documents in the data
// folder share/medcalc beside the binary folder, found after those beside
// the executable, in the usual order of languages and extensions.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FakePlatform.h"
#include "Help.h"
#include "Main.h"

using namespace medcalc;

class TInstalledHelpTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void Folders_data();
    void Folders();
    void Lookup_data();
    void Lookup();

private:
    QString Path(const QString& relative) const { return FPrefix->filePath(relative); }

    std::unique_ptr<QTemporaryDir> FPrefix;
    TFakePlatform FPlatform;
};

void TInstalledHelpTest::init() {
    FPrefix = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(FPrefix->path()).mkpath("bin"));
    QVERIFY(QDir(FPrefix->path()).mkpath("share/medcalc"));
    FPlatform = TFakePlatform();
    FPlatform.executablePath = Path("bin/medcalc");
    FPlatform.folderWritable = false;
    FPlatform.configFolder = Path("config/medcalc");
}

void TInstalledHelpTest::Folders_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("installed") << "/usr/bin/medcalc" << QStringList{"/usr/bin", "/usr/share/medcalc"};
    QTest::newRow("local prefix") << "/usr/local/bin/medcalc"
                                  << QStringList{"/usr/local/bin", "/usr/local/share/medcalc"};
    QTest::newRow("build folder") << "/home/u/build/app/medcalc"
                                  << QStringList{"/home/u/build/app", "/home/u/build/share/medcalc"};
    QTest::newRow("renamed copy") << "/opt/med/bin/vozavad" << QStringList{"/opt/med/bin", "/opt/med/share/medcalc"};
}

void TInstalledHelpTest::Folders() {
    QFETCH(QString, executable);
    QFETCH(QStringList, folders);
    QCOMPARE(HelpFolders(executable), folders);
}

// Files are named from the prefix; a name ending in "/" is made a folder.
void TInstalledHelpTest::Lookup_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opened");  // empty: the "not found" message
    QTest::newRow("installed Russian") << QStringList{"share/medcalc/Medcalc_ru.htm", "share/medcalc/Medcalc_en.htm"}
                                       << "ru"
                                       << "share/medcalc/Medcalc_ru.htm";
    QTest::newRow("beside the executable first")
        << QStringList{"bin/Medcalc_ru.htm", "share/medcalc/Medcalc_ru.htm"} << "ru"
        << "bin/Medcalc_ru.htm";
    QTest::newRow("folder before extension")
        << QStringList{"bin/Medcalc_ru.htm", "share/medcalc/Medcalc_ru.pdf"} << "ru"
        << "bin/Medcalc_ru.htm";
    QTest::newRow("pdf before htm in the data folder")
        << QStringList{"share/medcalc/Medcalc_ru.htm", "share/medcalc/Medcalc_ru.pdf"} << "ru"
        << "share/medcalc/Medcalc_ru.pdf";
    QTest::newRow("user's language before English beside")
        << QStringList{"bin/Medcalc_en.htm", "share/medcalc/Medcalc_ru.htm"} << "ru"
        << "share/medcalc/Medcalc_ru.htm";
    QTest::newRow("German user, installed English") << QStringList{"share/medcalc/Medcalc_en.htm"} << "de"
                                                    << "share/medcalc/Medcalc_en.htm";
    QTest::newRow("a folder does not count") << QStringList{"share/medcalc/Medcalc_ru.htm/"} << "ru"
                                             << "";
    QTest::newRow("no help at all") << QStringList{} << "ru"
                                    << "";
}

void TInstalledHelpTest::Lookup() {
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, opened);
    for (const QString& name : files) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(FPrefix->path()).mkdir(name.chopped(1)));
        } else {
            QFile file(Path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    FPlatform.language = language;
    TVesmiraDlg window(FPlatform);
    window.Control<QAction>(u"mi_Help")->trigger();
    if (opened.isEmpty()) {
        // The message names the English document beside the executable.
        QCOMPARE(FPlatform.calls,
                 QStringList{"Box File not found|Help file " + Path("bin/Medcalc_en.htm") + " not found."});
    } else {
        QCOMPARE(FPlatform.calls, (QStringList{"Cursor hourglass", "Open " + Path(opened), "Cursor default"}));
    }
}

QTEST_MAIN(TInstalledHelpTest)
#include "InstalledHelpTest.moc"
