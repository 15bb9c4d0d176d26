// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The tooltips on the boxes whose meaning differs from today's standard
// score: on the right controls, one line each, saying the fact a clinician
// needs, and worded as the Russian help quotes them.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FakePlatform.h"
#include "Layout.h"
#include "Main.h"

using namespace medcalc;

class TToolTipTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ToolTipSaysTheFact_data();
    void ToolTipSaysTheFact();
    void OnlyTheseControlsHaveToolTips();
    void ProthrombinBoxAndLabelSayTheSame();
    void RussianHelpQuotesEveryToolTip();

private:
    TFakePlatform FPlatform;
    TVesmiraDlg* FWindow = nullptr;
};

void TToolTipTest::init() {
    FWindow = new TVesmiraDlg(FPlatform);
    FWindow->BuildLaterPages();
}

void TToolTipTest::cleanup() {
    delete FWindow;
    FWindow = nullptr;
}

void TToolTipTest::ToolTipSaysTheFact_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("facts");
    QTest::newRow("MELD score") << "MeldIndex"
                                << QStringList{"MELD 2001", "этиолог", "натри", "листа ожидания", "MELD ≥ 21"};
    QTest::newRow("MELD mortality") << "MeldInfo"
                                    << QStringList{"Трёхмесячная", "листе ожидания", "Wiesner 2003", "не калибрована"};
    QTest::newRow("aetiology box") << "AlcoholFactor" << QStringList{"6,43", "MELD ≥ 21", "не ставьте её"};
    QTest::newRow("BMI category") << "IBMResult" << QStringList{"19,5", "ВОЗ", "18,5"};
    QTest::newRow("HOMA note") << "Label15" << QStringList{"2,77", "одной популяции", "Bonora 1998"};
    QTest::newRow("one-year survival") << "ctpOneYearSurvival" << QStringList{"когортам", "не индивидуальный прогноз"};
    QTest::newRow("two-year survival") << "ctpTwoYearSurvival" << QStringList{"когортам", "не индивидуальный прогноз"};
    QTest::newRow("neutrophil percentage") << "Neutrophil" << QStringList{"эозинофилы включены"};
    QTest::newRow("neutrophil percentage label") << "Label9" << QStringList{"эозинофилы включены"};
    QTest::newRow("absolute neutrophils") << "Neutr_a" << QStringList{"эозинофилы", "не абсолютное число", "АЧН", "0"};
    QTest::newRow("insulin") << "Insulin" << QStringList{"мкЕД/мл", "не в МЕ/мл", "пмоль/л"};
    QTest::newRow("prothrombin box") << "ctpPTime"
                                     << QStringList{"Удлинение", "по сравнению с контролем", "сек", "МНО", "ПТИ"};
    QTest::newRow("FIB-4") << "Fib4" << QStringList{"Sterling 2006", "1,30", "2,67", "65 лет", "2,00", "1,45 / 3,25"};
    QTest::newRow("APRI") << "Apri" << QStringList{"Wai 2003", "1,00 / 2,00", "0,50 / 1,50", "40 Ед/л"};
    QTest::newRow("NAFLD") << "Nfs" << QStringList{"Angulo 2007", "−1,455", "0,676", "двумя показанными знаками"};
    QTest::newRow("AST upper limit") << "FibrosisAstUln" << QStringList{"пустое поле", "40 Ед/л"};
    QTest::newRow("warning strip") << "EntryWarning" << QStringList{"щелчок", "Ctrl+Enter", "единицу"};
    // Where diuretic-responsive grade 2 ascites goes, on both pages with the list.
    for (const char* list : {"ctpAscites", "LiverAscites"}) {
        QTest::newRow(list) << list
                            << QStringList{"International Ascites Club", "«Эпизодически»",
                                           "2-я степень, отвечающая на диуретики, 2 балла", "«Рефрактерный»",
                                           "на диуретиках или без них, 3 балла"};
    }
    QTest::newRow("Lille response") << "LilleInfo"
                                    << QStringList{"0,45", "85%", "25%", "когорта авторов модели 2007 г.",
                                                   "не прогноз этого больного"};
    QTest::newRow("Lille score") << "LilleScore" << QStringList{"0,45", "Mathurin 2011", "0,16", "0,56"};
    QTest::newRow("neutropenia grade") << "AncGrade" << QStringList{"до округления", "2,0", "постоянная", "0,495"};
    QTest::newRow("prothrombin label") << "Label29"
                                       << QStringList{"Удлинение", "по сравнению с контролем", "сек", "МНО", "ПТИ"};
}

void TToolTipTest::ToolTipSaysTheFact() {
    QFETCH(QString, control);
    QFETCH(QStringList, facts);
    auto* widget = FWindow->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    const QString tip = widget->toolTip();
    QVERIFY(!tip.contains(u'\n'));
    QVERIFY2(tip.endsWith(QStringLiteral("см. справку")), qPrintable(tip));
    for (const QString& fact : facts) QVERIFY2(tip.contains(fact), qPrintable(fact + " missing from: " + tip));
}

void TToolTipTest::OnlyTheseControlsHaveToolTips() {
    // The pages' controls; the speed buttons show their actions' texts.
    QStringList withTips;
    for (const QWidget* widget : FWindow->findChild<QWidget*>("PageControl")->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty()) withTips << widget->objectName();
    }
    withTips.sort();
    // TabSheet1 carries the page hint "Индекс массы тела".
    // TabSheet7 the hint "MELD, MELD-Na, MELD 3.0 и Child-Pugh по МНО".
    // TabSheet9 the hint "FIB-4, APRI и шкала фиброза NAFLD".
    QCOMPARE(withTips, (QStringList{"AlcoholFactor",
                                    "Anc",
                                    "AncGrade",
                                    "Apri",
                                    "CtpInrClass",
                                    "CtpInrPoints",
                                    "Fib4",
                                    "FibrosisAstUln",
                                    "IBMResult",
                                    "Insulin",
                                    "Label15",
                                    "Label29",
                                    "Label9",
                                    "LilleInfo",
                                    "LilleScore",
                                    "LiverAscites",
                                    "LiverDialysis",
                                    "LiverFemale",
                                    "Meld3",
                                    "MeldIndex",
                                    "MeldInfo",
                                    "MeldNa",
                                    "MeldOptn",
                                    "Neutr_a",
                                    "Neutrophil",
                                    "Nfs",
                                    "TabSheet1",
                                    "TabSheet7",
                                    "TabSheet9",
                                    "ctpAscites",
                                    "ctpOneYearSurvival",
                                    "ctpPTime",
                                    "ctpTwoYearSurvival"}));
}

void TToolTipTest::ProthrombinBoxAndLabelSayTheSame() {
    auto* label = FWindow->findChild<QLabel*>("Label29");
    auto* box = FWindow->findChild<QLineEdit*>("ctpPTime");
    QVERIFY(label && box);
    QCOMPARE(label->buddy(), box);
    QCOMPARE(label->toolTip(), box->toolTip());
    // The caption says what the box takes (a prothrombin time or an INR
    // typed there gives a wrong class); the tooltip says more.
    QCOMPARE(label->text(), QString("Удлинение ПВ над контролем, с :"));
}

void TToolTipTest::RussianHelpQuotesEveryToolTip() {
    QFile file(QStringLiteral(MEDCALC_HELP_DIR "/Medcalc_ru.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.read(1 << 20));
    for (const TToolTipRow& row : ToolTipRows()) {
        const QString tip = QString::fromUtf8(row.text);
        QVERIFY2(help.contains(u'«' + tip + u'»'), qPrintable(tip));
    }
}

QTEST_MAIN(TToolTipTest)
#include "ToolTipTest.moc"
