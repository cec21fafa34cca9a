// The stream's parts that every run shares: a line described when it is parsed, the items
// taken in the file's order, and the text gathered for the output.

#include "cli/stream.hpp"

#include <utility>

namespace cli::run {

// Carries a run's lines from parsing to output. Each parsed line becomes one item in a block's
// notes, with its text kept beside it; Account then takes the items in the file's order, saying
// some messages at once and collecting the rest for finish. Writer gathers the text into parts,
// which a thread of its own writes while another flushes, all sharing one mutex and condition.
// not_computed and note_age act on the last item, so they must follow the describe that added it.
// A run ends with settle, then finish, then close.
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
    // The item's names are the half-open range names_begin to names_end of the list shared by the
    // block: with 3 names already there and a body answering to 2, it is 3 to 5. With no names
    // asked the range is empty.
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
    // Only the designation is kept, not a sentence: take_age sees an age above zero and passes
    // this text to add_old as the body's name.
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
    // Names are marked before the outcome is looked at, so a body that could not be computed still
    // counts as found.
    for (std::uint32_t i = item.names_begin; i < item.names_end; ++i) {
        problems_.found[notes.names[i]] = true;
    }
    if (item.what == Item::What::body) return true;
    // A named body's failure is said now and sets the status; in a whole-file run it is collected,
    // or for an unranked body merely counted.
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

// Says the message and replaces the status, but ends nothing itself: the caller decides whether
// the stream goes on, as it does after a left-out piece.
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

Writer::Writer(const std::string& path, unsigned threads)
    : output_(make_output(path)),
      without_thread_((threads == 0 ? parallel::available_cores() : threads) == 1) {
    // At most parts_waiting strings are queued, one is being written and one gathered, so
    // returning a part to spare_ never has to allocate.
    spare_.reserve(parts_waiting + 2);
}

Writer::~Writer() { stop(true); }

// With abandon the queued parts are dropped; without it the thread writes them all before it
// leaves. A part already being written is completed either way.
void Writer::stop(bool abandon) {
    if (!thread_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (abandon) waiting_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    thread_->join();
    thread_.reset();
    flusher_.reset();  // joined
}

void Writer::write_parts() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return !waiting_.empty() || closing_; });
        if (waiting_.empty()) return;
        std::string part = std::move(waiting_.front());
        waiting_.pop_front();
        // The part has left the queue but is not yet written; without this mark settle would see
        // an empty queue and return too early.
        busy_ = true;
        lock.unlock();
        console::Failed failed;
        try {
            failed = output_->write(part);
        } catch (...) {
            // The code after the loop changes shared state, so the mutex must be held again before
            // the break. The exception is kept for settle or close to rethrow on the caller's
            // thread.
            lock.lock();
            thrown_ = std::current_exception();
            break;
        }
        const std::size_t written = part.size();
        part.clear();
        lock.lock();
        busy_ = false;
        if (failed) {
            failed_ = std::move(failed);
            break;
        }
        since_writeback_ += written;
        spare_.push_back(std::move(part));  // within the room reserved
        changed_.notify_all();
    }
    // The output has failed: nothing more is written.
    busy_ = false;
    waiting_.clear();
    // Also wakes a hand_over waiting for room and a settle waiting for the queue to empty.
    failing_ = true;
    changed_.notify_all();
}

void Writer::flush_parts() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return since_writeback_ >= writeback_bytes || closing_ || failing_; });
        if (closing_ || failing_) return;
        // Reset before unlocking, so that bytes written during the flush count towards the next
        // one.
        since_writeback_ = 0;
        lock.unlock();
        output_->flush_so_far();
        lock.lock();
    }
}

bool Writer::hand_over() {
    if (!thread_ && !without_thread_) {
        // The thread starts with the first part handed over, so a short output never needs one.
        thread_ = std::make_unique<parallel::Thread>([this] { write_parts(); });
        if (!thread_->started()) {
            thread_.reset();
            without_thread_ = true;
        } else {
            // Without it the flush at the end does all the flushing.
            flusher_ = std::make_unique<parallel::Thread>([this] { flush_parts(); });
        }
    }
    if (without_thread_) {
        failed_ = output_->write(gathered_);
        since_writeback_ += gathered_.size();
        gathered_.clear();
        if (failed_) {
            failing_ = true;
        } else if (since_writeback_ >= writeback_bytes) {
            output_->start_writeback();
            since_writeback_ = 0;
        }
        return !failed_;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Waiting for room bounds the memory held when the output is slower than the computing.
    changed_.wait(lock, [&] { return waiting_.size() < parts_waiting || failing_; });
    if (failing_) return false;
    std::string next;
    if (!spare_.empty()) {
        next = std::move(spare_.back());
        spare_.pop_back();
    }
    waiting_.push_back(std::move(gathered_));
    gathered_ = std::move(next);
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool Writer::put(std::string_view text) {
    if (failing_) return false;
    // Texts are never split. If part_bytes were 100, with 90 gathered, a text of 20 would send the
    // 90 off and start the next part; a text of 150 would go out at once as one large part.
    if (gathered_.size() + text.size() < part_bytes) {
        gathered_ += text;
        return true;
    }
    if (!gathered_.empty() && !hand_over()) return false;
    gathered_ += text;
    return gathered_.size() < part_bytes || hand_over();
}

// Waits for the queued parts only; what is still in gathered_ is left for close.
const console::Failed& Writer::settle() {
    if (thread_) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return (waiting_.empty() && !busy_) || failing_; });
        if (thrown_) std::rethrow_exception(thrown_);
    }
    return failed_;
}

int Writer::close(int status, long written, const std::string& program, const Say& say) {
    // Here the gathered text, such as a heading with no body after it, is not written and the
    // output is not finished.
    if (status == status_usage || written == 0) return status;
    stop(false);
    if (thrown_) std::rethrow_exception(thrown_);
    if (failed_) return failure(program, say);
    // The thread has been joined, so this last part follows all the others and failed_ needs no
    // lock.
    if ((failed_ = output_->write(gathered_))) return failure(program, say);
    gathered_.clear();
    if ((failed_ = output_->finish())) return failure(program, say);
    return status;
}

int Writer::failure(const std::string& program, const Say& say) const {
    return output_failure(*output_, *failed_, program, say);
}

}  // namespace cli::run
