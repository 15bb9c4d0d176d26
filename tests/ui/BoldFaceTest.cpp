// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The bold Tahoma built for display scales other than 1 from fonts-wine's
// regular Tahoma: read as bold by FreeType and Qt, with the regular face's
// advances, line metrics and character map, its outlines a twenty-fourth
// of the em wider; nothing built at scale 1; and what comes of damaged or
// foreign files: nothing, or a face that loads whole.
#include <ft2build.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "BoldFace.h"

using namespace medcalc;

namespace {

constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";

// A face opened by FreeType from memory.
class TFace {
public:
    explicit TFace(const QByteArray& data) : FData(data) {
        if (FT_Init_FreeType(&FLibrary) != 0) return;
        if (FT_New_Memory_Face(FLibrary, reinterpret_cast<const FT_Byte*>(FData.constData()), FData.size(), 0,
                               &FFace) != 0)
            FFace = nullptr;
    }
    ~TFace() {
        if (FFace) FT_Done_Face(FFace);
        if (FLibrary) FT_Done_FreeType(FLibrary);
    }
    TFace(const TFace&) = delete;
    TFace& operator=(const TFace&) = delete;
    FT_Face operator->() const { return FFace; }
    FT_Face Get() const { return FFace; }

private:
    QByteArray FData;
    FT_Library FLibrary = nullptr;
    FT_Face FFace = nullptr;
};

// Every glyph of a face loads as an outline in font units.
bool LoadsWhole(const TFace& face) {
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
        if (FT_Load_Glyph(face.Get(), FT_UInt(glyph), FT_LOAD_NO_SCALE) != 0) return false;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    }
    return true;
}

quint32 Be32(const QByteArray& data, qsizetype at) {
    return quint32(quint8(data[at])) << 24 | quint32(quint8(data[at + 1])) << 16 | quint32(quint8(data[at + 2])) << 8 |
           quint32(quint8(data[at + 3]));
}

void Put16(QByteArray* data, qsizetype at, quint16 value) {
    (*data)[at] = char(value >> 8);
    (*data)[at + 1] = char(value & 0xFF);
}

void Put32(QByteArray* data, qsizetype at, quint32 value) {
    Put16(data, at, quint16(value >> 16));
    Put16(data, at + 2, quint16(value & 0xFFFF));
}

// Where the directory record of a table starts, -1 when there is none.
qsizetype Record(const QByteArray& font, const char* tag) {
    const int count = quint8(font[4]) << 8 | quint8(font[5]);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        if (font.mid(record, 4) == QByteArray(tag, 4)) return record;
    }
    return -1;
}

// Where a table starts.
qsizetype TableAt(const QByteArray& font, const char* tag) { return qsizetype(Be32(font, Record(font, tag) + 8)); }

}  // namespace

class TBoldFaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void NothingAtScaleOne();
    void ReadAsBold();
    void KeepsTheRoom();
    void WidensTheOutlines();
    void Rejected_data();
    void Rejected();
    void TruncatedAnywhere();
    void DamagedBytes();

private:
    QByteArray FRegular, FBold;
};

void TBoldFaceTest::initTestCase() {
    QFile file(QString::fromLatin1(kTahoma));
    if (!file.open(QIODevice::ReadOnly)) QSKIP("fonts-wine is not installed");
    FRegular = file.readAll();
    FBold = EmboldenedFace(FRegular);
    QVERIFY(!FBold.isEmpty());
}

// At scale 1 (this test runs on the offscreen platform at 1) the regular
// face stays the only Tahoma: Qt draws its bold as before, and nothing is
// built.
void TBoldFaceTest::NothingAtScaleOne() {
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(kTahoma)) >= 0);
    LoadScaledBold(QString::fromLatin1(kTahoma));
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Tahoma")), QStringList{QStringLiteral("Regular")});
}

void TBoldFaceTest::ReadAsBold() {
    const TFace face(FBold);
    QVERIFY(face.Get());
    QCOMPARE(QByteArray(face->family_name), QByteArray("Tahoma"));
    QCOMPARE(QByteArray(face->style_name), QByteArray("Bold"));
    QVERIFY(face->style_flags & FT_STYLE_FLAG_BOLD);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.Get(), FT_SFNT_OS2));
    QVERIFY(os2);
    QCOMPARE(os2->usWeightClass, FT_UShort(700));
    QCOMPARE(os2->fsSelection & 0x60, 0x20);  // bold, not regular
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face.Get(), FT_SFNT_HEAD));
    QVERIFY(head);
    QVERIFY(head->Mac_Style & 1);
    QVERIFY(LoadsWhole(face));

    // Registered beside the regular face, Qt takes it for the bold of the
    // family and draws it without a bold of its own.
    const int id = QFontDatabase::addApplicationFontFromData(FBold);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Tahoma")});
    QVERIFY(QFontDatabase::bold(QStringLiteral("Tahoma"), QStringLiteral("Bold")));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(19);
    bold.setBold(true);
    QCOMPARE(QFontInfo(bold).styleName(), QStringLiteral("Bold"));
    QCOMPARE(QRawFont::fromFont(bold).styleName(), QStringLiteral("Bold"));
}

// Text set in the bold face takes the room it takes in Qt's bold of the
// regular face (which keeps the regular advances): the same advance for
// every glyph, the same lines (from the embedded strikes at their sizes),
// the same glyphs for every character.
void TBoldFaceTest::KeepsTheRoom() {
    for (const int pixels : {8, 11, 12, 16, 19, 22, 38}) {
        const QRawFont regular(FRegular, pixels), bold(FBold, pixels);
        QVERIFY(regular.isValid() && bold.isValid());
        QCOMPARE(bold.ascent(), regular.ascent());
        QCOMPARE(bold.descent(), regular.descent());
        QCOMPARE(bold.leading(), regular.leading());
        QList<quint32> glyphs;
        const TFace face(FRegular);
        for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) glyphs.append(quint32(glyph));
        QCOMPARE(bold.advancesForGlyphIndexes(glyphs), regular.advancesForGlyphIndexes(glyphs));
        const QString text = QStringLiteral("175 70 22,9 Нормальный вес https://medcalc.example.org/");
        QCOMPARE(bold.glyphIndexesForString(text), regular.glyphIndexesForString(text));
    }
    const TFace regular(FRegular), bold(FBold);
    QCOMPARE(bold->num_glyphs, regular->num_glyphs);
    QCOMPARE(bold->num_fixed_sizes, regular->num_fixed_sizes);
    FT_ULong character = 0, boldCharacter = 0;
    FT_UInt glyph = 0, boldGlyph = 0;
    character = FT_Get_First_Char(regular.Get(), &glyph);
    boldCharacter = FT_Get_First_Char(bold.Get(), &boldGlyph);
    while (glyph != 0) {
        QCOMPARE(boldCharacter, character);
        QCOMPARE(boldGlyph, glyph);
        character = FT_Get_Next_Char(regular.Get(), character, &glyph);
        boldCharacter = FT_Get_Next_Char(bold.Get(), boldCharacter, &boldGlyph);
    }
    QCOMPARE(boldGlyph, 0u);
    // At the sizes of the strikes the glyphs come from the outlines, not
    // from the bitmaps of the regular weight.
    for (int strike = 0; strike < bold->num_fixed_sizes; ++strike) {
        QVERIFY(FT_Set_Pixel_Sizes(bold.Get(), 0, FT_UInt(bold->available_sizes[strike].y_ppem >> 6)) == 0);
        QVERIFY(FT_Load_Char(bold.Get(), 'a', FT_LOAD_TARGET_MONO) == 0);
        QCOMPARE(bold->glyph->format, FT_GLYPH_FORMAT_OUTLINE);
    }
}

// The outlines are as much wider and taller as FreeType's own bold makes
// them, in font units (a twenty-fourth of the em), with the left edge and
// the baseline where they were.
void TBoldFaceTest::WidensTheOutlines() {
    const TFace regular(FRegular), bold(FBold);
    const double strength = regular->units_per_EM / 24.0;
    double wider = 0, taller = 0, leftMoved = 0, baseMoved = 0;
    int outlines = 0;
    for (FT_Long glyph = 0; glyph < regular->num_glyphs; ++glyph) {
        FT_BBox before, after;
        QVERIFY(FT_Load_Glyph(regular.Get(), FT_UInt(glyph), FT_LOAD_NO_SCALE) == 0);
        const int points = regular->glyph->outline.n_points;
        FT_Outline_Get_CBox(&regular->glyph->outline, &before);
        QVERIFY(FT_Load_Glyph(bold.Get(), FT_UInt(glyph), FT_LOAD_NO_SCALE) == 0);
        QCOMPARE(bold->glyph->outline.n_points == 0, points == 0);
        if (points == 0) continue;
        FT_Outline_Get_CBox(&bold->glyph->outline, &after);
        wider += double((after.xMax - after.xMin) - (before.xMax - before.xMin));
        taller += double((after.yMax - after.yMin) - (before.yMax - before.yMin));
        leftMoved += qAbs(double(after.xMin - before.xMin));
        baseMoved += qAbs(double(after.yMin - before.yMin));
        ++outlines;
    }
    QVERIFY(outlines > 900);
    const auto mean = [&](double sum) { return sum / outlines; };
    QVERIFY2(mean(wider) > 0.9 * strength && mean(wider) < 1.05 * strength, qPrintable(QString::number(mean(wider))));
    QVERIFY2(mean(taller) > 0.9 * strength && mean(taller) < 1.05 * strength,
             qPrintable(QString::number(mean(taller))));
    QVERIFY2(mean(leftMoved) < strength / 8, qPrintable(QString::number(mean(leftMoved))));
    QVERIFY2(mean(baseMoved) < strength / 8, qPrintable(QString::number(mean(baseMoved))));
}

void TBoldFaceTest::Rejected_data() {
    QTest::addColumn<QByteArray>("font");
    const QByteArray& tahoma = FRegular;
    auto changed = [&](auto change) {
        QByteArray font = tahoma;
        change(&font);
        return font;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("the directory's head only") << tahoma.left(12);
    QTest::newRow("not a font") << QByteArray(4096, 'x');
    QTest::newRow("PostScript outlines") << changed([](QByteArray* f) { f->replace(0, 4, "OTTO"); });
    QTest::newRow("a font collection") << changed([](QByteArray* f) { f->replace(0, 4, "ttcf"); });
    QTest::newRow("no tables") << changed([](QByteArray* f) { Put16(f, 4, 0); });
    QTest::newRow("more tables than the directory holds") << changed([](QByteArray* f) { Put16(f, 4, 0xFFFF); });
    QTest::newRow("a table past the end")
        << changed([](QByteArray* f) { Put32(f, Record(*f, "glyf") + 8, quint32(f->size() - 8)); });
    QTest::newRow("a table whose end wraps around") << changed([](QByteArray* f) {
        Put32(f, Record(*f, "post") + 8, 0xFFFFFFF0u);
        Put32(f, Record(*f, "post") + 12, 0x20);
    });
    QTest::newRow("a table twice") << changed([](QByteArray* f) { f->replace(Record(*f, "post"), 4, "glyf"); });
    QTest::newRow("no outlines") << changed([](QByteArray* f) { f->replace(Record(*f, "glyf"), 4, "glyx"); });
    QTest::newRow("no font header") << changed([](QByteArray* f) { f->replace(Record(*f, "head"), 4, "heax"); });
    QTest::newRow("a short font header") << changed([](QByteArray* f) { Put32(f, Record(*f, "head") + 12, 40); });
    QTest::newRow("a wrong magic number") << changed([](QByteArray* f) { Put32(f, TableAt(*f, "head") + 12, 0); });
    QTest::newRow("no em") << changed([](QByteArray* f) { Put16(f, TableAt(*f, "head") + 18, 0); });
    QTest::newRow("an em too large") << changed([](QByteArray* f) { Put16(f, TableAt(*f, "head") + 18, 30000); });
    QTest::newRow("no glyphs") << changed([](QByteArray* f) { Put16(f, TableAt(*f, "maxp") + 4, 0); });
    QTest::newRow("more names than the name table holds")
        << changed([](QByteArray* f) { Put16(f, TableAt(*f, "name") + 2, 0xFFFF); });
    QTest::newRow("a name past the end of its table")
        << changed([](QByteArray* f) { Put16(f, TableAt(*f, "name") + 6 + 10, 0xFFF0); });
    QTest::newRow("more strikes than the strike table holds")
        << changed([](QByteArray* f) { Put32(f, TableAt(*f, "EBLC") + 4, 0x10000); });
    QTest::newRow("an unknown strike table") << changed([](QByteArray* f) { Put32(f, TableAt(*f, "EBLC"), 0x30000); });
    QTest::newRow("larger than the limit") << tahoma + QByteArray(kMaxBoldSourceBytes + 1 - tahoma.size(), '\0');
}

void TBoldFaceTest::Rejected() {
    QFETCH(QByteArray, font);
    QVERIFY(EmboldenedFace(font).isEmpty());
}

// Cut anywhere, the file loses a table or part of one.
void TBoldFaceTest::TruncatedAnywhere() {
    for (qsizetype size = 0; size < FRegular.size() - 4; size += 1009) {
        QVERIFY2(EmboldenedFace(FRegular.left(size)).isEmpty(), qPrintable(QString::number(size)));
    }
}

// A damaged byte anywhere in the file gives nothing, or a bold face that
// loads whole: never a face that breaks later.
void TBoldFaceTest::DamagedBytes() {
    for (qsizetype at = 0; at < FRegular.size(); at += 2003) {
        for (const char value : {'\0', '\x7F', '\xFF'}) {
            QByteArray font = FRegular;
            font[at] = value;
            const QByteArray bold = EmboldenedFace(font);
            if (bold.isEmpty()) continue;
            const TFace face(bold);
            QVERIFY2(face.Get(), qPrintable(QString::number(at)));
            QVERIFY(face->style_flags & FT_STYLE_FLAG_BOLD);
            QVERIFY2(LoadsWhole(face), qPrintable(QString::number(at)));
        }
    }
}

QTEST_MAIN(TBoldFaceTest)
#include "BoldFaceTest.moc"
