#include "BatchPage.h"

namespace medcalc::cli {

BatchPage MakeBatchPage(const Page& page) {
    // The pages that read an unreadable entry as zero.
    const bool lenientPage = page.name == "bmi" || page.name == "neutrophils" || page.name == "homa";
    BatchPage batch;
    batch.name = page.name;
    for (const PageInput& input : page.inputs) {
        batch.inputs.push_back({input.name, lenientPage && input.kind == InputKind::Text});
    }
    batch.results = page.results;
    batch.calculate = [&page](std::span<const std::string_view> fields, char16_t separator) {
        return page.calculate(DecodeInputs(page, fields, true, false), separator);
    };
    return batch;
}

}  // namespace medcalc::cli
