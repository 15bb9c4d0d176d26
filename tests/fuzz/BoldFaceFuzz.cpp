// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The bold face built from any file: nothing, or a face FreeType opens as
// bold with every glyph loading as an outline, the advances of the input
// kept. No read outside the input (the sanitizers stop on one).
#include <ft2build.h>

#include <QByteArray>
#include <cstdint>
#include FT_FREETYPE_H

#include "BoldFace.h"
#include "FuzzText.h"

using namespace medcalc;

namespace {

struct TFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit TFace(const QByteArray& data) {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.constData()), data.size(), 0, &face))
            face = nullptr;
    }
    ~TFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray bold = EmboldenedFace(input);
    if (bold.isEmpty()) return 0;
    const TFace built(bold), source(input);
    FUZZ_CHECK(built.face != nullptr && source.face != nullptr);
    FUZZ_CHECK(built.face->style_flags & FT_STYLE_FLAG_BOLD);
    FUZZ_CHECK(built.face->num_glyphs == source.face->num_glyphs);
    for (FT_Long glyph = 0; glyph < built.face->num_glyphs; ++glyph) {
        FUZZ_CHECK(FT_Load_Glyph(source.face, FT_UInt(glyph), FT_LOAD_NO_SCALE) == 0);
        const FT_Pos advance = source.face->glyph->metrics.horiAdvance;
        FUZZ_CHECK(FT_Load_Glyph(built.face, FT_UInt(glyph), FT_LOAD_NO_SCALE) == 0);
        FUZZ_CHECK(built.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE);
        FUZZ_CHECK(built.face->glyph->metrics.horiAdvance == advance);
    }
    return 0;
}
