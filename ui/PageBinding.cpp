// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace medcalc {
namespace {

template <typename TControl>
TControl* Named(const TNamedObjects& named, std::string_view name) {
    return qobject_cast<TControl*>(named.value(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))));
}

[[noreturn]] void ThrowMissing(const char* what, std::string_view name) {
    throw std::logic_error(std::string("the window has no ") + what + " named " + std::string(name));
}

}  // namespace

QString UnitListName(std::string_view box) {
    return QString::fromLatin1(box.data(), static_cast<qsizetype>(box.size())) + QString::fromLatin1(kUnitListSuffix);
}

QString NoteOfLacking(const QStringList& captions) {
    QStringList names;
    for (const QString& caption : captions) {
        QString name = caption.section(u',', 0, 0).trimmed();
        // "МНО" stays as it is: a word is lower-cased, an abbreviation not.
        if (name.size() < 2 || !name.at(1).isUpper()) name = name.toLower();
        names.append(name);
    }
    return QStringLiteral("нет: ") + names.join(QStringLiteral(", "));
}

TPageBindings::TPageBindings(const TNamedObjects& named) {
    for (const Page& page : Pages()) {
        TPageBinding binding;
        binding.page = &page;
        for (const PageInput& input : page.inputs) {
            switch (input.kind) {
            case InputKind::Text:
                binding.entries.append(Named<QLineEdit>(named, input.name));
                binding.units.append(input.quantity == Quantity::None
                                         ? nullptr
                                         : qobject_cast<QComboBox*>(named.value(UnitListName(input.name))));
                break;
            case InputKind::ListPosition: binding.lists.append(Named<QComboBox>(named, input.name)); break;
            case InputKind::CheckBox: binding.checkBoxes.append(Named<QCheckBox>(named, input.name)); break;
            }
        }
        for (const std::string_view box : page.results) {
            if (QLineEdit* edit = Named<QLineEdit>(named, box)) FResultBoxes.emplace(box, edit);
        }
        FBindings.append(binding);
    }
}

const TPageBinding* TPageBindings::Find(const Page& page) const {
    for (const TPageBinding& binding : FBindings) {
        if (binding.page == &page) return &binding;
    }
    return nullptr;
}

QLineEdit* TPageBindings::ResultBox(std::string_view name) const {
    const auto found = FResultBoxes.find(name);
    return found == FResultBoxes.end() ? nullptr : found->second;
}

PageInputs TPageBindings::Inputs(const TPageBinding& binding) const {
    PageInputs inputs;
    std::size_t entry = 0, list = 0, check = 0;
    for (const PageInput& input : binding.page->inputs) {
        switch (input.kind) {
        case InputKind::Text: {
            const QLineEdit* box = binding.entries.value(qsizetype(entry++));
            if (box == nullptr) ThrowMissing("entry box", input.name);
            inputs.texts.push_back(box->text().toStdU16String());
            const QComboBox* unit = binding.units.value(qsizetype(entry - 1));
            if (input.quantity != Quantity::None && unit == nullptr) ThrowMissing("unit list", input.name);
            inputs.units.push_back(unit == nullptr ? 0 : static_cast<std::uint8_t>(std::max(0, unit->currentIndex())));
            break;
        }
        case InputKind::ListPosition: {
            const QComboBox* box = binding.lists.value(qsizetype(list++));
            if (box == nullptr) ThrowMissing("list", input.name);
            inputs.positions.push_back(box->currentIndex());
            break;
        }
        case InputKind::CheckBox: {
            const QCheckBox* box = binding.checkBoxes.value(qsizetype(check++));
            if (box == nullptr) ThrowMissing("check box", input.name);
            inputs.checks.push_back(box->isChecked());
            break;
        }
        }
    }
    return inputs;
}

void TPageBindings::Write(const Outcome& outcome) const {
    for (const BoxWrite& write : outcome.writes) {
        QLineEdit* box = ResultBox(write.box);
        if (box == nullptr) ThrowMissing("result box", write.box);
        box->setText(QString::fromStdU16String(write.text));
    }
}

namespace {
// The dynamic property that keeps a result box's tooltip from the layout.
constexpr const char* kOwnToolTip = "medcalcOwnToolTip";
}  // namespace

void TPageBindings::ShowLacking(const TPageBinding& binding, const Outcome& outcome) const {
    const Page& page = *binding.page;
    if (page.scores.empty()) return;
    for (std::size_t index = 0; index < page.results.size(); ++index) {
        QLineEdit* box = ResultBox(page.results[index]);
        if (box == nullptr) ThrowMissing("result box", page.results[index]);
        const std::uint8_t lacking = index < outcome.lacking.size() ? outcome.lacking[index] : 0;
        QStringList captions;
        for (qsizetype entry = 0; entry < binding.entries.size(); ++entry) {
            if ((lacking >> entry & 1U) == 0) continue;
            const QLineEdit* entryBox = binding.entries.at(entry);
            if (entryBox == nullptr) ThrowMissing("entry box", page.TextInput(std::size_t(entry))->name);
            captions.append(entryBox->accessibleName());
        }
        const QString note = captions.isEmpty() ? QString() : NoteOfLacking(captions);
        if (box->placeholderText() != note) box->setPlaceholderText(note);
        if (box->accessibleDescription() != note) box->setAccessibleDescription(note);
        // The box is narrow: the placeholder may show only its start, so
        // the note also heads the box's own tooltip, kept aside the first
        // time.
        QVariant own = box->property(kOwnToolTip);
        if (!own.isValid()) {
            own = box->toolTip();
            box->setProperty(kOwnToolTip, own);
        }
        const QString tip = note.isEmpty() ? own.toString() : note + QStringLiteral("\n\n") + own.toString();
        if (box->toolTip() != tip) box->setToolTip(tip);
    }
}

}  // namespace medcalc
