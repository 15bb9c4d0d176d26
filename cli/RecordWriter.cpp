#include "RecordWriter.h"

namespace medcalc::cli {

void RecordWriter::Separate() {
    if (rowStarted_) row_ += dialect_.delimiter;
    rowStarted_ = true;
}

void RecordWriter::Echo(std::string_view field) {
    Separate();
    if (dialect_.format == Format::Tsv) {
        row_ += field;
        return;
    }
    const char delimiter = dialect_.delimiter;
    bool needsQuotes = false;
    for (const char c : field) {
        if (c == delimiter || c == '"' || c == '\n' || c == '\r') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes) {
        row_ += field;
        return;
    }
    row_ += '"';
    for (const char c : field) {
        if (c == '"') row_ += '"';
        row_ += c;
    }
    row_ += '"';
}

void RecordWriter::Text(std::string_view utf8) {
    converted_.clear();
    const bool escape = dialect_.format == Format::Tsv && utf8.find_first_of("\t\n\r") != std::string_view::npos;
    if (!escape && codec_.encoding() == Encoding::Utf8) {
        Echo(utf8);
        return;
    }
    if (escape) {
        for (const char c : utf8) {
            switch (c) {
            case '\t': converted_ += "\\t"; break;
            case '\n': converted_ += "\\n"; break;
            case '\r': converted_ += "\\r"; break;
            default: converted_ += c;
            }
        }
        if (codec_.encoding() == Encoding::Utf8) {
            Echo(converted_);
            return;
        }
        std::string escaped;
        escaped.swap(converted_);
        codec_.Encode(escaped, converted_);
        Echo(converted_);
        return;
    }
    codec_.Encode(utf8, converted_);
    Echo(converted_);
}

void RecordWriter::EndRow() {
    row_ += lineEnd_;
    rowStarted_ = false;
    sink_.Write(row_);
    row_.clear();
}

}  // namespace medcalc::cli
