// The texts the platform layer shows and the file checks of its Qt side.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "QtPlatform.h"

using namespace medcalc;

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
    void OpeningAMissingDocumentFails();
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

// The opener's own answer, not a launcher's: a missing document is a
// failure with the opener's code (2), or 127 when no opener is installed.
void TPlatformTest::OpeningAMissingDocumentFails() {
    TQtPlatform platform;
    QTemporaryDir folder;
    const TOpenOutcome outcome = platform.OpenDocument(folder.filePath("Medcalc_ru.htm"));
    QVERIFY(!outcome.Succeeded());
    QVERIFY2(outcome.code == 2 || outcome.code == kOpenerMissing, qPrintable(QString::number(outcome.code)));
    QCOMPARE(outcome.text, OpenerErrorText(outcome.code));
}

QTEST_MAIN(TPlatformTest)
#include "PlatformTest.moc"
