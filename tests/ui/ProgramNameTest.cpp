// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's three names side by side: the title cuts the file name at
// its first full stop, the help base name and the position file at its
// last one.
#include <QTest>

#include "ProgramName.h"

using namespace medcalc;

class TProgramNameTest : public QObject {
    Q_OBJECT
private slots:
    void Names_data();
    void Names();
};

void TProgramNameTest::Names_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("helpBase");
    QTest::addColumn<QString>("positionFile");
    QTest::newRow("plain") << "/usr/bin/medcalc"
                           << "medcalc"
                           << "Medcalc"
                           << "medcalc.ini";
    QTest::newRow("build folder") << "/work/build/app/medcalc"
                                  << "medcalc"
                                  << "Medcalc"
                                  << "medcalc.ini";
    QTest::newRow("upper case") << "/opt/VOZAVAD.EXE"
                                << "Vozavad"
                                << "Vozavad"
                                << "VOZAVAD.ini";
    QTest::newRow("upper case in a folder") << "/opt/Med/VOZAVAD.EXE"
                                            << "Vozavad"
                                            << "Vozavad"
                                            << "VOZAVAD.ini";
    QTest::newRow("mixed case") << "/opt/vozAvad.exe"
                                << "vozavad"
                                << "Vozavad"
                                << "vozAvad.ini";
    QTest::newRow("two full stops") << "/opt/Med.Calc.bin"
                                    << "Med"
                                    << "Med.calc"
                                    << "Med.Calc.ini";
    QTest::newRow("two full stops, lower case") << "/opt/med.calc.bin"
                                                << "med"
                                                << "Med.calc"
                                                << "med.calc.ini";
    QTest::newRow("dot in the folder") << "/opt/v1.2/MedCalc"
                                       << "Medcalc"
                                       << "Medcalc"
                                       << "MedCalc.ini";
    QTest::newRow("extension") << "/opt/Med/Calc.exe"
                               << "Calc"
                               << "Calc"
                               << "Calc.ini";
    QTest::newRow("version in the name") << "/opt/Med/calc.v2.bin"
                                         << "calc"
                                         << "Calc.v2"
                                         << "calc.v2.ini";
}

void TProgramNameTest::Names() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, helpBase);
    QFETCH(QString, positionFile);
    const TProgramNames names = ProgramNames(path);
    QCOMPARE(names.title, title);
    QCOMPARE(names.helpBaseName, helpBase);
    QCOMPARE(names.positionFileName, positionFile);
}

QTEST_APPLESS_MAIN(TProgramNameTest)
#include "ProgramNameTest.moc"
