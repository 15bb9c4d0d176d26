// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pure rules of the help command and the keystroke filter.
#include <QTest>

#include "Help.h"
#include "KeyFilter.h"
#include "Platform.h"

using namespace medcalc;

class THelpTest : public QObject {
    Q_OBJECT
private slots:
    void LanguageCode_data();
    void LanguageCode();
    void FileName();
    void TypedCharacters();
    void OpenFailureMessages();
};

void THelpTest::LanguageCode_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("code");
    QTest::newRow("Russian") << "ru"
                             << "ru";
    QTest::newRow("none") << ""
                          << "en";
    QTest::newRow("three letters") << "RUS"
                                   << "ru";
    QTest::newRow("one letter kept") << "x"
                                     << "x";
}

void THelpTest::LanguageCode() {
    QFETCH(QString, platform);
    QFETCH(QString, code);
    QCOMPARE(UserLanguageCode(platform), code);
}

void THelpTest::FileName() {
    QCOMPARE(HelpFileName("/opt/med", "Medcalc", "ru", "pdf"), QString("/opt/med/Medcalc_ru.pdf"));
    QCOMPARE(HelpFileName("/", "Medcalc", "en", "htm"), QString("/Medcalc_en.htm"));
    QStringList asked;
    const QString found = FindHelpFile("/m", "Medcalc", "ru", [&](const QString& path) {
        asked << path;
        return path.endsWith("hlp");
    });
    QCOMPARE(found, QString("/m/Medcalc_ru.hlp"));
    QCOMPARE(asked, (QStringList{"/m/Medcalc_ru.pdf", "/m/Medcalc_ru.hlp"}));
    QCOMPARE(FindHelpFile("/m", "Medcalc", "ru", [](const QString&) { return false; }), QString("/m/Medcalc_ru.htm"));
}

void THelpTest::TypedCharacters() {
    QVERIFY(IsTypedCharacter(u'7', false));
    QVERIFY(IsTypedCharacter(u' ', false));
    QVERIFY(!IsTypedCharacter(8, false));   // Backspace
    QVERIFY(!IsTypedCharacter(22, false));  // Ctrl+V
    QVERIFY(!IsTypedCharacter(31, false));
    QVERIFY(!IsTypedCharacter(u'a', true));  // typed with Ctrl down
    for (char16_t c : {u'0', u'9', u',', u'.'}) QVERIFY(IsNumericCharacter(c));
    for (char16_t c : {u'/', u':', u'-', u'+', u'e', u' ', u'\u0437'}) QVERIFY(!IsNumericCharacter(c));
}

void THelpTest::OpenFailureMessages() {
    QCOMPARE(OpenFailureMessage({2, OpenerErrorText(2)}),
             QString("Системная ошибка.  Код: 2.\nДокумент или адрес не существует."));
    QCOMPARE(OpenFailureMessage({0, QString()}), QString("Сбой вызова функции системы"));
    QVERIFY(OpenFailureMessage({kOpenerMissing, OpenerErrorText(kOpenerMissing)}).contains("xdg-open"));
}

QTEST_MAIN(THelpTest)
#include "HelpTest.moc"
