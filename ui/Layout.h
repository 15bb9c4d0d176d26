// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout: its controls as tables, one row per control in
// creation order, with the positions and sizes of the layout at 96 dpi
// (relative to the parent's client area), and the free functions that build
// a window's controls, menu, actions and tab order from these rows. An
// entry box takes its maximum length from the page table.
#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QMainWindow>
#include <span>

#include "Fonts.h"

namespace medcalc {

inline constexpr const char* kWindowTitle = "Медицинский калькулятор";
// The window is as wide as its layout was drawn, kClientWidth, or wider
// where the tab row needs more to show every page's caption whole (a
// wider font, a display scale, more pages); the controls keep their
// places and the rows of width kFullWidth span the window or the page.
// The six pages were drawn 592 wide; the unit lists beside the boxes need
// 760, the width the tab row of eight pages took already.
inline constexpr int kClientWidth = 760;
inline constexpr int kFullWidth = -1;
// A row of width kFullWidth on a page spans the page as drawn: the window's
// width less the page control's frame.
inline constexpr int kPageFrameWidth = 10;
// The calculator's own layout is 315 high; the strip of plausibility
// warnings below it adds kWarningStripHeight without moving any control.
inline constexpr int kWarningStripHeight = 52;
inline constexpr int kClientHeight = 315 + kWarningStripHeight;
// Shown by the web-site line followed by one blank.
inline constexpr const char* kWebSiteAddress = MEDCALC_WEB_SITE;  // set by the build

enum class TKind {
    Label,         // static text, right-aligned, sized to its text
    NoteLabel,     // static text along the bottom edge of its page
    LinkLabel,     // the web-site line along the bottom edge of the pages
    WarningStrip,  // the shown page's plausibility warnings, one a line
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
    UnitList,     // the unit of the entry box named in `link` (TUnitList): the
                  // units of the box's quantity in the page table; named as
                  // the box with kUnitListSuffix, it follows the box in the
                  // tab order (same tabOrder, row right after the box's)
};

// A unit list is named as its box with this suffix: "Bilirubin" -> "BilirubinUnit".
inline constexpr const char* kUnitListSuffix = "Unit";
// A unit list is announced by its box's name and this: "Билирубин, единица измерения".
inline constexpr const char* kUnitListAccessibleSuffix = ", единица измерения";

inline constexpr int kNoTabStop = -1;

struct TControlRow {
    const char* name;
    TKind kind;
    const char* parent;            // container; "" for the window itself
    const char* caption;           // items of a list separated by '\n'
    int left, top, width, height;  // width kFullWidth: across the window or the page
    TFontRole font;
    int tabOrder;      // within the parent; kNoTabStop when none
    const char* link;  // a box's label, a speed button's action, a page's hint, a unit list's box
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

// The name under which assistive technology announces the warning strip.
inline constexpr const char* kWarningStripName = "Предупреждения о введённых значениях";

// A tooltip, in the window's voice, for a control of ControlRows().
struct TToolTipRow {
    const char* name;
    const char* text;  // one line
};

// Every control; a container's row comes before its children's rows.
std::span<const TControlRow> ControlRows();
// For tests only: appends rows (a page added to the page table with
// AppendPageForTesting) before any window is built; the rows must outlive
// every window. The shipped program never calls it.
void AppendControlRowsForTesting(std::span<const TControlRow> rows);
// The boxes whose meaning differs from today's standard score, and the label
// of one of them, tell the user so in a tooltip that points to the help.
std::span<const TToolTipRow> ToolTipRows();
std::span<const TMenuRow> MenuRows();
std::span<const TActionRow> ActionRows();

// The name under which assistive technology announces a box: its label's
// caption without "&", surrounding blanks and the closing ":".
//   "Рост, см или метры :" -> "Рост, см или метры"   " Индекс MELD :" -> "Индекс MELD"
//   "Альбумин, г/л:" -> "Альбумин, г/л"
QString AccessibleCaption(const QString& caption);

// The window's controls, actions and menus by name, as the builders below
// make them, for looking each up once rather than searching the window's
// tree of some hundred objects for it.
using TNamedObjects = QHash<QString, QObject*>;

// Adds the actions of ActionRows to the window, in an object "Actions",
// with their shortcuts working anywhere in the window.
void BuildActions(QMainWindow& window, TNamedObjects& named);
// Creates the controls of ControlRows in a fixed-size central widget, each
// named as its row, kClientWidth wide or as wide as the tab row needs;
// call after BuildActions (a speed button shows its action). Every page is
// in the page control with its caption, but only the first page, the one
// shown at start, has its controls: those of the others come with
// BuildLaterPages, so that the window is on the screen sooner.
void BuildControls(QMainWindow& window, TNamedObjects& named);
// Creates the controls on the pages after the first, where BuildControls
// left them out, and returns them in creation order (a container before
// its children); controls built already are not built again, so a second
// call returns none.
QList<QWidget*> BuildLaterPages(QMainWindow& window, TNamedObjects& named);
// Fills the window's menu bar from MenuRows.
void BuildMenu(QMainWindow& window, TNamedObjects& named);
// One focus chain through the window: the tab strip, then each page's
// controls by their tab order (a container's children in its place), then
// the panel; controls not built yet are left out, and a later call puts
// them in their places.
void SetTabOrder(const TNamedObjects& named);

}  // namespace medcalc
