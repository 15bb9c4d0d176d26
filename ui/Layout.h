// The window's controls as tables, one row per control in creation order,
// with the positions and sizes of the layout at 96 dpi (relative to the
// parent's client area). TVesmiraDlg builds itself from these rows.
#pragma once

#include <QKeyCombination>
#include <span>

#include "Fonts.h"

namespace medcalc {

inline constexpr const char* kWindowTitle = "Медицинский калькулятор";
inline constexpr int kClientWidth = 592;
inline constexpr int kClientHeight = 315;
// Shown by the web-site line followed by one blank.
inline constexpr const char* kWebSiteAddress = MEDCALC_WEB_SITE;  // set by the build

enum class TKind {
    Label,         // static text, right-aligned, sized to its text
    NoteLabel,     // static text along the bottom edge of its page
    LinkLabel,     // the web-site line along the bottom edge of the window
    EntryBox,      // editable single-line box
    ResultBox,     // read-only box, not a tab stop
    DropDownList,  // closed list of fixed items
    CheckBox,
    GroupBox,
    Bevel,  // etched line along its top edge
    PageControl,
    Page,
    Panel,
    SpeedButton,  // button that never takes the focus, showing its action
};

inline constexpr int kNoLimit = 0;
inline constexpr int kNoTabStop = -1;

struct TControlRow {
    const char* name;
    TKind kind;
    const char* parent;   // container; "" for the window itself
    const char* caption;  // items of a list separated by '\n'
    int left, top, width, height;
    TFontRole font;
    int maxLength;     // kNoLimit when none
    int tabOrder;      // within the parent; kNoTabStop when none
    const char* link;  // a box's label, a speed button's action, a page's hint
};

struct TMenuRow {
    const char* name;
    const char* caption;  // "-" makes a separator line
    const char* parent;   // "" for the menu bar
};

struct TActionRow {
    const char* name;
    const char* caption;
    QKeyCombination shortcut;
};

// Every control; a container's row comes before its children's rows.
std::span<const TControlRow> ControlRows();
std::span<const TMenuRow> MenuRows();
std::span<const TActionRow> ActionRows();

// The name under which assistive technology announces a box: its label's
// caption without "&", surrounding blanks and the closing ":".
//   "Рост, см или метры :" -> "Рост, см или метры"   " Индекс MELD :" -> "Индекс MELD"
//   "Альбумин, г/л:" -> "Альбумин, г/л"
QString AccessibleCaption(const QString& caption);

}  // namespace medcalc
