// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts the platform layer shows and the file checks of its Qt side.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "QtPlatform.h"

using namespace medcalc;

class TPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void ErrorBoxText_data();
    void ErrorBoxText();
    void FileExists();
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
