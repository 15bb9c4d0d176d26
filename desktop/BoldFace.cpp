// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoldFace.h"

#include <ft2build.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "FileAccess.h"

namespace medcalc {

namespace {

constexpr int kMaxTables = 64;
// Coordinates stay well inside the 16 bits of the glyf table, so that
// every delta between two points fits too.
constexpr FT_Pos kMaxCoordinate = 16000;

std::uint32_t Tag(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

// A bounds-checked view of a part of the input.
struct TSpan {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Has(std::size_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }
    // Callers check Has first.
    std::uint16_t U16(std::size_t at) const { return std::uint16_t(data[at] << 8 | data[at + 1]); }
    std::uint32_t U32(std::size_t at) const { return std::uint32_t(U16(at)) << 16 | U16(at + 2); }
    TSpan Sub(std::size_t offset, std::size_t length) const { return {data + offset, length}; }
};

// A big-endian table under construction.
struct TWriter {
    std::vector<std::uint8_t> bytes;

    void U8(unsigned value) { bytes.push_back(std::uint8_t(value)); }
    void U16(unsigned value) {
        U8(value >> 8 & 0xFF);
        U8(value & 0xFF);
    }
    void S16(int value) { U16(unsigned(value) & 0xFFFF); }
    void U32(std::uint32_t value) {
        U16(value >> 16);
        U16(value & 0xFFFF);
    }
    void Bytes(TSpan span) { bytes.insert(bytes.end(), span.data, span.data + span.size); }
    void Pad4() {
        while (bytes.size() % 4) U8(0);
    }
    void Put16(std::size_t at, unsigned value) {
        bytes[at] = std::uint8_t(value >> 8 & 0xFF);
        bytes[at + 1] = std::uint8_t(value & 0xFF);
    }
    void Put32(std::size_t at, std::uint32_t value) {
        Put16(at, value >> 16);
        Put16(at + 2, value & 0xFFFF);
    }
};

std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i) word = word << 8 | (at + i < bytes.size() ? bytes[at + i] : 0);
        sum += word;
    }
    return sum;
}

// The table directory: each table once, wholly inside the file.
bool ReadTables(TSpan file, std::map<std::uint32_t, TSpan>* tables) {
    if (!file.Has(0, 12)) return false;
    const std::uint32_t version = file.U32(0);
    if (version != 0x00010000 && version != Tag("true")) return false;
    const unsigned count = file.U16(4);
    if (count == 0 || count > kMaxTables || !file.Has(12, std::size_t(count) * 16)) return false;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 12 + std::size_t(i) * 16;
        const std::uint32_t tag = file.U32(record), offset = file.U32(record + 8), length = file.U32(record + 12);
        if (!file.Has(offset, length) || !tables->emplace(tag, file.Sub(offset, length)).second) return false;
    }
    return true;
}

struct TFreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~TFreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// What the outlines add up to, for head, hhea and maxp.
struct TExtents {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool any = false;
    int minLeft = 0, minRight = 0, maxExtent = 0;
    unsigned advanceMax = 0;
    unsigned maxPoints = 0, maxContours = 0;
};

// One coordinate of a point as a delta from the previous point: nothing
// when it is the same (the "same" flag), one byte and a sign in the "same"
// flag when it fits, else two bytes. Returns the point's flags for it.
std::uint8_t EncodeDelta(int delta, std::uint8_t shortFlag, std::uint8_t sameFlag, TWriter* out) {
    if (delta == 0) return sameFlag;
    if (delta >= -255 && delta <= 255) {
        out->U8(unsigned(delta > 0 ? delta : -delta));
        return delta > 0 ? shortFlag | sameFlag : shortFlag;
    }
    out->S16(delta);
    return 0;
}

// One glyph as a simple glyf entry without instructions, from an outline
// in font units. False on an outline the format cannot hold.
bool EncodeGlyph(const FT_Outline& outline, unsigned advance, TWriter* glyf, TExtents* extents, int* leftBearing) {
    *leftBearing = 0;
    const int contours = outline.n_contours, points = outline.n_points;
    if (contours < 0 || points < 0) return false;
    if (contours == 0 || points == 0) return contours == 0 && points == 0;
    int xMin = int(kMaxCoordinate), yMin = int(kMaxCoordinate), xMax = -int(kMaxCoordinate),
        yMax = -int(kMaxCoordinate);
    for (int i = 0; i < points; ++i) {
        const FT_Vector point = outline.points[i];
        if (point.x < -kMaxCoordinate || point.x > kMaxCoordinate || point.y < -kMaxCoordinate ||
            point.y > kMaxCoordinate)
            return false;
        // TrueType outlines have no cubic control points.
        if ((outline.tags[i] & 3) == 2) return false;
        xMin = std::min(xMin, int(point.x));
        xMax = std::max(xMax, int(point.x));
        yMin = std::min(yMin, int(point.y));
        yMax = std::max(yMax, int(point.y));
    }
    int previousEnd = -1;
    for (int c = 0; c < contours; ++c) {
        const int end = outline.contours[c];
        if (end <= previousEnd || end >= points) return false;
        previousEnd = end;
    }
    if (previousEnd != points - 1) return false;

    glyf->S16(contours);
    glyf->S16(xMin);
    glyf->S16(yMin);
    glyf->S16(xMax);
    glyf->S16(yMax);
    for (int c = 0; c < contours; ++c) glyf->U16(unsigned(outline.contours[c]));
    glyf->U16(0);  // no instructions
    // Flags: on curve (1), x short (2), y short (4), x same or positive
    // short (16), y same or positive short (32).
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(points));
    TWriter xs, ys;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < points; ++i) {
        std::uint8_t flag = (outline.tags[i] & 1) ? 1 : 0;
        const int dx = int(outline.points[i].x) - lastX, dy = int(outline.points[i].y) - lastY;
        lastX = int(outline.points[i].x);
        lastY = int(outline.points[i].y);
        flag |= EncodeDelta(dx, 2, 16, &xs) | EncodeDelta(dy, 4, 32, &ys);
        flags[std::size_t(i)] = flag;
    }
    glyf->bytes.insert(glyf->bytes.end(), flags.begin(), flags.end());
    glyf->bytes.insert(glyf->bytes.end(), xs.bytes.begin(), xs.bytes.end());
    glyf->bytes.insert(glyf->bytes.end(), ys.bytes.begin(), ys.bytes.end());
    glyf->Pad4();

    *leftBearing = xMin;
    if (!extents->any) {
        extents->xMin = xMin;
        extents->yMin = yMin;
        extents->xMax = xMax;
        extents->yMax = yMax;
        extents->minLeft = xMin;
        extents->minRight = int(advance) - xMax;
        extents->maxExtent = xMax;
        extents->any = true;
    } else {
        extents->xMin = std::min(extents->xMin, xMin);
        extents->yMin = std::min(extents->yMin, yMin);
        extents->xMax = std::max(extents->xMax, xMax);
        extents->yMax = std::max(extents->yMax, yMax);
        extents->minLeft = std::min(extents->minLeft, xMin);
        extents->minRight = std::min(extents->minRight, int(advance) - xMax);
        extents->maxExtent = std::max(extents->maxExtent, xMax);
    }
    extents->maxPoints = std::max(extents->maxPoints, unsigned(points));
    extents->maxContours = std::max(extents->maxContours, unsigned(contours));
    return true;
}

// A name table with the style records (subfamily, full name, PostScript
// name, typographic subfamily) replaced by the bold ones; every other
// record kept. False on a table that cannot be read whole.
bool BoldNames(TSpan name, const QByteArray& family, TWriter* out) {
    if (!name.Has(0, 6)) return false;
    const unsigned format = name.U16(0), count = name.U16(2), stringOffset = name.U16(4);
    if (format > 1 || !name.Has(6, std::size_t(count) * 12) || stringOffset > name.size) return false;
    const TSpan strings = name.Sub(stringOffset, name.size - stringOffset);
    struct TRecord {
        unsigned platform, encoding, language, id;
        std::vector<std::uint8_t> text;
    };
    std::vector<TRecord> records;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = 6 + std::size_t(i) * 12;
        TRecord record{name.U16(at), name.U16(at + 2), name.U16(at + 4), name.U16(at + 6), {}};
        const unsigned length = name.U16(at + 8), offset = name.U16(at + 10);
        if (!strings.Has(offset, length)) return false;
        // Language-tag records of format 1 are not carried over.
        if (record.language >= 0x8000) continue;
        if (record.id == 2 || record.id == 4 || record.id == 6 || record.id == 17) continue;
        record.text.assign(strings.data + offset, strings.data + offset + length);
        records.push_back(std::move(record));
    }
    auto utf16 = [](const QByteArray& ascii) {
        std::vector<std::uint8_t> text;
        for (const char c : ascii) {
            text.push_back(0);
            text.push_back(std::uint8_t(c));
        }
        return text;
    };
    QByteArray postscript = family;
    postscript.replace(' ', QByteArray());
    records.push_back({3, 1, 0x409, 2, utf16("Bold")});
    records.push_back({3, 1, 0x409, 4, utf16(family + " Bold")});
    records.push_back({3, 1, 0x409, 6, utf16(postscript + "-Bold")});
    std::sort(records.begin(), records.end(), [](const TRecord& a, const TRecord& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });
    const std::size_t headerSize = 6 + records.size() * 12;
    std::size_t stringsSize = 0;
    for (const TRecord& record : records) stringsSize += record.text.size();
    if (records.size() > 0xFFFF || headerSize > 0xFFFF || stringsSize > 0xFFFF) return false;
    out->U16(0);
    out->U16(unsigned(records.size()));
    out->U16(unsigned(headerSize));
    std::size_t offset = 0;
    for (const TRecord& record : records) {
        out->U16(record.platform);
        out->U16(record.encoding);
        out->U16(record.language);
        out->U16(record.id);
        out->U16(unsigned(record.text.size()));
        out->U16(unsigned(offset));
        offset += record.text.size();
    }
    for (const TRecord& record : records) out->bytes.insert(out->bytes.end(), record.text.begin(), record.text.end());
    return true;
}

// The embedded bitmap strikes with their line metrics but without a single
// bitmap: the strikes' ascent and descent are what Qt and FreeType take for
// the line at those sizes, so the bold face keeps the regular face's lines,
// while every glyph is drawn from its widened outline (the bitmaps are of
// the regular weight). False on a table that cannot be read whole.
bool EmptyStrikes(TSpan eblc, TWriter* locations, TWriter* data) {
    constexpr std::uint32_t kMaxStrikes = 64;
    if (eblc.U32(0) != 0x00020000) return false;
    const std::uint32_t strikes = eblc.U32(4);
    if (strikes > kMaxStrikes || !eblc.Has(8, std::size_t(strikes) * 48)) return false;
    locations->Bytes(eblc.Sub(0, 8 + std::size_t(strikes) * 48));
    const std::uint32_t end = 8 + strikes * 48;
    for (std::uint32_t strike = 0; strike < strikes; ++strike) {
        const std::size_t at = 8 + std::size_t(strike) * 48;
        locations->Put32(at, end);    // indexSubTableArrayOffset
        locations->Put32(at + 4, 0);  // indexTablesSize
        locations->Put32(at + 8, 0);  // numberOfIndexSubTables
    }
    // An empty index array still needs room for one entry behind it, or
    // FreeType takes the strike for a broken one.
    locations->U32(0);
    locations->U32(0);
    data->U32(0x00020000);
    return true;
}

// The family name as FreeType read it, if it is plain printable ASCII.
QByteArray PlainFamily(const char* name) {
    if (!name) return {};
    const QByteArray family(name);
    if (family.isEmpty() || family.size() > 63) return {};
    for (const char c : family) {
        if (c < 0x20 || c > 0x7E) return {};
    }
    return family;
}

}  // namespace

QByteArray EmboldenedFace(const QByteArray& regular) {
    if (regular.isEmpty() || regular.size() > kMaxBoldSourceBytes) return {};
    const TSpan file{reinterpret_cast<const std::uint8_t*>(regular.constData()), std::size_t(regular.size())};
    std::map<std::uint32_t, TSpan> tables;
    if (!ReadTables(file, &tables)) return {};
    auto table = [&](const char(&name)[5], std::size_t minimum) -> const TSpan* {
        const auto found = tables.find(Tag(name));
        return found != tables.end() && found->second.size >= minimum ? &found->second : nullptr;
    };
    const TSpan* head = table("head", 54);
    const TSpan* hhea = table("hhea", 36);
    const TSpan* maxp = table("maxp", 32);
    const TSpan* os2 = table("OS/2", 78);
    const TSpan* name = table("name", 6);
    if (!head || !hhea || !maxp || !os2 || !name || !table("glyf", 0) || !table("loca", 0) || !table("hmtx", 0) ||
        !table("cmap", 4))
        return {};
    if (head->U32(12) != 0x5F0F3CF5 || maxp->U32(0) != 0x00010000) return {};
    const unsigned unitsPerEm = head->U16(18), glyphCount = maxp->U16(4);
    if (unitsPerEm < 16 || unitsPerEm > 16384 || glyphCount == 0) return {};

    TFreeType freetype;
    if (FT_Init_FreeType(&freetype.library) != 0) return {};
    if (FT_New_Memory_Face(freetype.library, file.data, FT_Long(file.size), 0, &freetype.face) != 0) return {};
    FT_Face face = freetype.face;
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || FT_HAS_MULTIPLE_MASTERS(face) || face->num_faces != 1 ||
        face->num_glyphs != FT_Long(glyphCount) || face->units_per_EM != unitsPerEm)
        return {};
    const QByteArray family = PlainFamily(face->family_name);
    if (family.isEmpty()) return {};

    // FreeType's synthetic bold: a twenty-fourth of the em on both axes.
    const FT_Pos strength = FT_Pos((unitsPerEm + 12) / 24);
    TWriter glyf, loca, hmtx;
    TExtents extents;
    for (unsigned glyph = 0; glyph < glyphCount; ++glyph) {
        loca.U32(std::uint32_t(glyf.bytes.size()));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) != 0) return {};
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return {};
        const FT_Pos advance = slot->metrics.horiAdvance;
        if (advance < 0 || advance > 0xFFFF) return {};
        // An outline without a clear direction (no area) stays as it is,
        // as FreeType's own bold leaves it.
        if (slot->outline.n_points > 0) (void)FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        int leftBearing = 0;
        if (!EncodeGlyph(slot->outline, unsigned(advance), &glyf, &extents, &leftBearing)) return {};
        hmtx.U16(unsigned(advance));
        hmtx.S16(leftBearing);
        extents.advanceMax = std::max(extents.advanceMax, unsigned(advance));
        if (glyf.bytes.size() > std::size_t(kMaxBoldSourceBytes) * 4) return {};
    }
    loca.U32(std::uint32_t(glyf.bytes.size()));

    std::map<std::uint32_t, std::vector<std::uint8_t>> out;
    {
        TWriter table;
        table.Bytes(head->Sub(0, 54));
        table.Put32(8, 0);  // checkSumAdjustment, set below
        table.Put16(36, unsigned(extents.xMin) & 0xFFFF);
        table.Put16(38, unsigned(extents.yMin) & 0xFFFF);
        table.Put16(40, unsigned(extents.xMax) & 0xFFFF);
        table.Put16(42, unsigned(extents.yMax) & 0xFFFF);
        table.Put16(44, head->U16(44) | 1);  // macStyle: bold
        table.Put16(50, 1);                  // long loca offsets
        table.Put16(52, 0);                  // glyphDataFormat
        out[Tag("head")] = std::move(table.bytes);
    }
    {
        TWriter table;
        table.Bytes(hhea->Sub(0, 36));
        table.Put16(10, extents.advanceMax);
        table.Put16(12, unsigned(extents.minLeft) & 0xFFFF);
        table.Put16(14, unsigned(extents.minRight) & 0xFFFF);
        table.Put16(16, unsigned(extents.maxExtent) & 0xFFFF);
        table.Put16(34, glyphCount);
        out[Tag("hhea")] = std::move(table.bytes);
    }
    {
        TWriter table;
        table.Bytes(maxp->Sub(0, 32));
        table.Put16(6, extents.maxPoints);
        table.Put16(8, extents.maxContours);
        for (const std::size_t field : {10, 12, 20, 22, 26, 28, 30}) table.Put16(field, 0);
        out[Tag("maxp")] = std::move(table.bytes);
    }
    {
        TWriter table;
        table.Bytes(*os2);
        table.Put16(4, 700);                              // usWeightClass
        table.Put16(62, (os2->U16(62) | 0x20) & ~0x40u);  // fsSelection: bold, not regular
        out[Tag("OS/2")] = std::move(table.bytes);
    }
    {
        TWriter table;
        if (!BoldNames(*name, family, &table)) return {};
        out[Tag("name")] = std::move(table.bytes);
    }
    out[Tag("glyf")] = std::move(glyf.bytes);
    out[Tag("loca")] = std::move(loca.bytes);
    out[Tag("hmtx")] = std::move(hmtx.bytes);
    if (const TSpan* eblc = table("EBLC", 8); eblc && table("EBDT", 4)) {
        TWriter locations, data;
        if (!EmptyStrikes(*eblc, &locations, &data)) return {};
        out[Tag("EBLC")] = std::move(locations.bytes);
        out[Tag("EBDT")] = std::move(data.bytes);
    }
    // Kept as they are: the character map, glyph names, kerning, shaping
    // and the smoothing table. Hinting, embedded bitmaps and device metrics
    // belong to the regular outlines and are dropped.
    for (const std::uint32_t tag :
         {Tag("cmap"), Tag("post"), Tag("kern"), Tag("GDEF"), Tag("GPOS"), Tag("GSUB"), Tag("gasp")}) {
        const auto found = tables.find(tag);
        if (found != tables.end()) out[tag].assign(found->second.data, found->second.data + found->second.size);
    }

    // The file: directory in tag order, each table on a four-byte boundary.
    const unsigned count = unsigned(out.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    TWriter font;
    font.U32(0x00010000);
    font.U16(count);
    font.U16(power * 16);
    font.U16(log2);
    font.U16(count * 16 - power * 16);
    std::size_t offset = 12 + std::size_t(count) * 16;
    std::size_t headOffset = 0;
    for (const auto& [tag, bytes] : out) {
        font.U32(tag);
        font.U32(Checksum(bytes));
        font.U32(std::uint32_t(offset));
        font.U32(std::uint32_t(bytes.size()));
        if (tag == Tag("head")) headOffset = offset;
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : out) {
        font.bytes.insert(font.bytes.end(), bytes.begin(), bytes.end());
        font.Pad4();
    }
    font.Put32(headOffset + 8, 0xB1B0AFBAu - Checksum(font.bytes));
    return QByteArray(reinterpret_cast<const char*>(font.bytes.data()), qsizetype(font.bytes.size()));
}

void LoadScaledBold(const QString& regularFile) {
    if (!qGuiApp || qGuiApp->devicePixelRatio() == 1.0) return;
    const std::optional<QByteArray> regular = ReadWholeFile(regularFile, kMaxBoldSourceBytes);
    if (!regular) return;
    const QByteArray bold = EmboldenedFace(*regular);
    if (!bold.isEmpty()) QFontDatabase::addApplicationFontFromData(bold);
}

}  // namespace medcalc
