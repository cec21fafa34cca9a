// The stream's parts that every run shares: a line described when it is parsed, the items
// taken in the file's order, and the text gathered for the output.

#include "cli/stream.hpp"

namespace cli::run {

const elements::Entry* describe(Notes& notes, const elements::Line& parsed,
                                const Request& request, const elements::Identifiers& asked,
                                const std::string& program) {
    Item& item = notes.items.emplace_back();
    if (std::holds_alternative<elements::Skipped>(parsed)) return nullptr;
    if (const auto* error = std::get_if<elements::LineError>(&parsed)) {
        item.what = Item::What::error;
        notes.say_later(item, [&](std::string& said) {
            write_line_error(said, request, program, *error);
        });
        return nullptr;
    }
    const auto& entry = std::get<elements::Entry>(parsed);
    item.names_begin = static_cast<std::uint32_t>(notes.names.size());
    if (!request.objects.empty()) asked.answered_by(entry, notes.names);
    item.names_end = static_cast<std::uint32_t>(notes.names.size());
    // A body no name asks for stays a skipped line (it answers to no name).
    if (!wanted(request, item.names_end - item.names_begin)) return nullptr;
    item.what = Item::What::body;
    return &entry;
}

void not_computed(Notes& notes, const elements::Entry& entry, std::string_view why_not,
                  const std::string& program) {
    Item& item = notes.items.back();
    item.what = Item::What::no_body;
    notes.say_later(item, [&](std::string& said) {
        write_not_computed(said, program, entry, why_not);
    });
}

void note_age(Notes& notes, const elements::Entry& entry, const Request& request,
              const std::string& program) {
    Item& item = notes.items.back();
    if (!request.objects.empty()) {
        notes.say_later(item, [&](std::string& said) {
            write_age_note(said, request, program, entry);
        });
        return;
    }
    // A whole file's old elements are told once, with the oldest.
    const double years = age_years(request, entry);
    if (years == 0) return;
    item.age_years = static_cast<float>(years);
    item.age_from_epoch = entry.epoch_jd.has_value();
    notes.say_later(item, [&](std::string& said) { said += entry.designation; });
}

Account::Account(const Request& request, const std::string& program, const Say& say)
    : request_(request), program_(program), say_(say) {
    problems_.found.resize(request.objects.size());
}

bool Account::take(const Notes& notes, const Item& item) {
    switch (item.what) {
    case Item::What::skipped: return false;
    case Item::What::error: problems_.bad_lines.add(notes.said_of(item)); return false;
    case Item::What::body:
    case Item::What::no_body:
    case Item::What::unranked: break;
    }
    for (std::uint32_t i = item.names_begin; i < item.names_end; ++i) {
        problems_.found[notes.names[i]] = true;
    }
    if (item.what == Item::What::body) return true;
    if (!request_.objects.empty()) {
        say_(notes.said_of(item));
        problems_.status = status_some_bodies_missing;
    } else if (item.what == Item::What::no_body) {
        problems_.not_computed.add(notes.said_of(item));
    } else {
        ++unranked_;
    }
    return false;
}

void Account::take_age(const Notes& notes, const Item& item) {
    const std::string_view said = notes.said_of(item);
    if (item.age_years > 0) {
        problems_.add_old(item.age_years, said, item.age_from_epoch);
    } else if (!said.empty()) {
        say_(said);
    }
}

void Account::stop(std::string_view message, int status) {
    say_(message);
    problems_.status = status;
}

int Account::finish(const elements::Reader& reader, long computed) {
    if (unranked_ > 0) {
        say_(program_ + ": " + std::to_string(unranked_) +
             (unranked_ == 1 ? " body was" : " bodies were") +
             " not listed (no absolute magnitude in the file)");
    }
    problems_.computed = computed;
    problems_.no_element_line = reader.lines_in_format() == 0;
    return problems_.status = tell(problems_, reader.failed(), request_, program_, say_);
}

Writer::Writer(const std::string& path) : output_(make_output(path)) {}

bool Writer::send(std::string_view text) {
    failed_ = output_->write(text);
    return !failed_;
}

bool Writer::put(std::string_view text) {
    if (failed_) return false;
    if (gathered_.size() + text.size() < block_bytes) {
        gathered_ += text;
        return true;
    }
    if (!gathered_.empty()) {
        if (!send(gathered_)) return false;
        gathered_.clear();
    }
    if (text.size() < block_bytes) {
        gathered_ += text;
        return true;
    }
    return send(text);
}

int Writer::close(int status, long written, const std::string& program, const Say& say) {
    if (status == status_usage || written == 0) return status;
    if (failed_) return failure(program, say);
    if (!send(gathered_)) return failure(program, say);
    gathered_.clear();
    if ((failed_ = output_->finish())) return failure(program, say);
    return status;
}

int Writer::failure(const std::string& program, const Say& say) const {
    return output_failure(*output_, *failed_, program, say);
}

}  // namespace cli::run
