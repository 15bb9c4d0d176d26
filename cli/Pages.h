// The calculator's pages as the command line names them.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

namespace medcalc::cli {

enum class InputKind {
    Text,          // an entry text, taken exactly as given
    ListPosition,  // the selected item of a list: 0, 1 or 2
    CheckBox,      // 0 unchecked, 1 checked (a column in batch mode, --alcohol otherwise)
};

struct PageInput {
    std::string_view name;
    InputKind kind;
};

// The decoded inputs of one calculation, in the page's order by kind.
struct PageInputs {
    std::vector<std::u16string> texts;
    std::vector<int> positions;
    bool checked = false;
};

// An input that is not one its page takes (a list position of 3, say).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Page {
    std::string_view name;
    std::vector<PageInput> inputs;
    // The page's result boxes, in the order of the batch columns.
    std::vector<std::string_view> results;
    Outcome (*calculate)(const PageInputs& inputs, char16_t separator);

    bool HasCheckBox() const;
    // Inputs given as positional arguments (all but the check box).
    std::size_t PositionalCount() const;
};

const std::vector<Page>& Pages();
const Page* FindPage(std::string_view name);

// Decodes the UTF-8 values of the page's inputs, in order; the check box is
// among them only when `withCheckBox` (batch mode), else `checked` is used.
// Throws InputError for a list position or check state out of range.
PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBox, bool checked);

}  // namespace medcalc::cli
