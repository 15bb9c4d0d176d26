// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page table bound to the window's controls: for each page its entry
// boxes, lists and check boxes, and one map from result-box name to box, all
// looked up once when the window is built. The window reads a page's
// inputs and applies its outcome through these, never by name.
#pragma once

#include <QList>
#include <QWidget>
#include <map>
#include <string_view>

#include "Layout.h"
#include "Pages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace medcalc {

struct TPageBinding {
    const Page* page = nullptr;
    // The page's controls, each kind in the page's input order; nullptr
    // where the window has no control of the row's name.
    QList<QLineEdit*> entries;
    QList<QComboBox*> lists;
    QList<QCheckBox*> checkBoxes;
    // One per entry box, beside `entries`: the box's unit list (its name
    // with kUnitListSuffix), nullptr for a box with one unit, or where the
    // window has no such list.
    QList<QComboBox*> units;
};

// The name of the unit list beside an entry box: "Bilirubin" -> "BilirubinUnit".
QString UnitListName(std::string_view box);

// The note of a result box whose score lacks entries: "нет: " and the
// captions of the lacking entry boxes (their accessible names), each up to
// its first comma and lower-cased unless it is an abbreviation.
//   {"Натрий, ммоль/л", "Альбумин"} -> "нет: натрий, альбумин"   {"МНО"} -> "нет: МНО"
QString NoteOfLacking(const QStringList& captions);

class TPageBindings {
public:
    // Finds the control of every name in the page table among the window's
    // children.
    explicit TPageBindings(const TNamedObjects& named);

    // One binding per page, in the table's order.
    const QList<TPageBinding>& Bindings() const { return FBindings; }
    // The binding of a row of the page table; nullptr for any other page.
    const TPageBinding* Find(const Page& page) const;
    // The result box of that name, nullptr when no page writes one.
    QLineEdit* ResultBox(std::string_view name) const;

    // The page's inputs as its controls hold them now, the units as the
    // unit lists show them. A control the window lacks (a unit list for a
    // box whose quantity has two units included) is a programming error:
    // std::logic_error.
    PageInputs Inputs(const TPageBinding& binding) const;
    // Sets the texts of the outcome's writes, in order. A name that is no
    // page's result box is a programming error: std::logic_error, after the
    // writes before it.
    void Write(const Outcome& outcome) const;
    // On a page with scores (Page::scores): each result box whose score
    // lacks entries says which, as its placeholder text and accessible
    // description and tooltip, "нет: натрий, альбумин" (NoteOfLacking); the others
    // say nothing. An outcome that lacks nothing (a fresh page, a result,
    // a failure, Outcome() after clearing) clears every note. Other pages
    // are left as they are.
    void ShowLacking(const TPageBinding& binding, const Outcome& outcome) const;

private:
    QList<TPageBinding> FBindings;
    std::map<std::string_view, QLineEdit*, std::less<>> FResultBoxes;
};

}  // namespace medcalc
