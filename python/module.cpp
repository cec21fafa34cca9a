// The Python module's native part, orbeph._orbeph: the library's catalogue, places and
// night behind a few calls that take and give numpy arrays. Everything astronomical is the
// library's (cli/lines.hpp, and cli/places.hpp's run::compute_lines for the places computed
// as a file is read): the request is made by the command line's own parser from the
// options the Python call stands for, so that the module takes what the programs take and
// refuses what they refuse, with their messages. orbeph/__init__.py is the Python face.
//
// The catalogue keeps of its element lines the columns the reader reads, one after the
// other, and parses a line again when its body is computed, on the computing threads, as the
// runs parse theirs: what is computed is the entry the command line computes, and the memory
// is those columns' text (at most 134 bytes a minor planet: 1.4 million in some 170 MB).
// read_places computes the places of a file's bodies from the entries its reading parses,
// on the same threads, without parsing them again.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli.hpp"
#include "cli/lines.hpp"
#include "cli/places.hpp"
#include "cli/problems.hpp"
#include "cli/read.hpp"
#include "elements/elements.hpp"
#include "parallel/parallel.hpp"

namespace py = pybind11;

namespace {

constexpr double nan = NAN;

// The errors the Python face turns into its exceptions: a usage error (ValueError), a file
// that cannot be read (OSError with its errno), a file with no element line.
struct UsageError {
    std::string message;
};
struct FileError {
    int code;
    std::string message;
};
struct NoElementLine {
    std::string message;
};

// The element lines of a catalogue: of each body's line the columns the reader reads
// (elements::keep_read_columns: of a minor planet's 202 characters at most 134), its kind and its
// line number.
struct Catalogue {
    std::string source;                  // the name the messages give the input
    std::string text;                    // the lines' kept columns, one after the other
    std::vector<std::size_t> ends;       // where each ends in text
    std::vector<std::uint32_t> numbers;  // each one's line number in its file, from 1
    std::vector<elements::Kind> kinds;

    std::size_t size() const { return ends.size(); }
    std::string_view kept(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1];
        return std::string_view(text).substr(begin, ends[k] - begin);
    }
    // The line as the reader reads it (the columns it does not read blank).
    std::string line(std::size_t k) const {
        std::string room;
        return std::string(elements::line_of_kept(kept(k), kinds[k], room));
    }
    // The entry of body k: the line parsed again, as it was when the file was read.
    elements::Entry entry(std::size_t k) const {
        thread_local std::string room;
        elements::Line parsed =
            elements::parse_line(elements::line_of_kept(kept(k), kinds[k], room), numbers[k]);
        return std::move(std::get<elements::Entry>(parsed));
    }
    // A line of the file, its line number and kind as parse_line read it.
    void add(std::string_view line_text, std::size_t number, elements::Kind kind) {
        elements::keep_read_columns(text, line_text, number, kind);
        push(number, kind);
    }
    // Body k of another catalogue.
    void add(const Catalogue& other, std::size_t k) {
        text += other.kept(k);
        push(other.numbers[k], other.kinds[k]);
    }

private:
    void push(std::size_t number, elements::Kind kind) {
        // A file's line numbers, in 32 bits: between two element lines a file holds at most
        // some million lines that are none (max_bytes_without_element_line), and every
        // element line is some hundred bytes here, so the memory ends long before them.
        if (number > std::numeric_limits<std::uint32_t>::max()) {
            throw FileError{EFBIG, source + ": more lines than a catalogue numbers (4294967295)"};
        }
        ends.push_back(text.size());
        numbers.push_back(static_cast<std::uint32_t>(number));
        kinds.push_back(kind);
    }
};

// A bad line of a file, for the warning that names it.
struct BadLine {
    std::string source;
    std::size_t line;
    std::string field;    // "mean anomaly", or "line" for a line in neither format
    std::string message;  // "FILE:LINE: columns A-B (field): ..." as the programs say it
};

struct Read {
    std::shared_ptr<Catalogue> catalogue;
    std::vector<BadLine> bad_lines;
};

// Lines handed to a parsing thread at a time.
constexpr std::size_t read_block_lines = 1024;

// What a read does besides with the entries of each block: on the block's thread, then in
// the blocks' order (read_places: their places).
struct BlockWork {
    virtual ~BlockWork() = default;
    virtual void start(std::size_t slots) = 0;
    virtual void compute(std::size_t slot, std::vector<elements::Entry>& entries) = 0;
    virtual void emit(std::size_t slot) = 0;
};

struct ReadSlot {
    cli::run::Lines lines;
    std::vector<elements::Entry> entries;  // for the work only
    // per line: 1 + the entry's kind, or 0 for a bad line (message in errors) or a blank one
    std::vector<char> is_entry;
    std::vector<BadLine> errors;  // their line within the block, field and message
};

// Reads an element file as the programs read it (elements::Reader: a path, "-" standard
// input, gzipped or plain), its lines parsed on the threads; the bad lines kept in order.
Read read_path(const std::string& path, const std::string& source, unsigned threads,
               BlockWork* work = nullptr) {
    elements::Reader reader;
    if (console::Failed failed = reader.open(path)) {
        std::string message = failed->where;
        if (message.starts_with(path + ":") && path != source) {
            message = source + message.substr(path.size());
        }
        throw FileError{failed->code, message};
    }
    Read read;
    read.catalogue = std::make_shared<Catalogue>();
    Catalogue& catalogue = *read.catalogue;
    catalogue.source = source;
    // Room for the lines at once, by the file's size: the text is not copied as it grows.
    struct stat status {};
    if (path != "-" && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        const auto bytes = static_cast<std::size_t>(status.st_size);
        catalogue.text.reserve(bytes);
        catalogue.ends.reserve(bytes / 160);
        catalogue.numbers.reserve(bytes / 160);
        catalogue.kinds.reserve(bytes / 160);
    }
    if (threads == 0) threads = parallel::available_cores();
    const std::unique_ptr<ReadSlot[]> slots(new ReadSlot[parallel::slots_for(threads)]);
    if (work != nullptr) work->start(parallel::slots_for(threads));
    const auto take = [&](std::size_t, std::size_t slot) {
        return reader.next_lines(read_block_lines, slots[slot].lines.raw, slots[slot].lines.ends,
                                 slots[slot].lines.first_number);
    };
    const auto compute = [&](std::size_t, std::size_t s) {
        ReadSlot& slot = slots[s];
        slot.is_entry.assign(slot.lines.size(), 0);
        slot.errors.clear();
        slot.entries.clear();
        for (std::size_t k = 0; k < slot.lines.size(); ++k) {
            elements::Line parsed =
                elements::parse_line(slot.lines.text(k), slot.lines.first_number + k);
            if (auto* entry = std::get_if<elements::Entry>(&parsed)) {
                slot.is_entry[k] = static_cast<char>(1 + static_cast<int>(entry->kind));
                if (work != nullptr) slot.entries.push_back(std::move(*entry));
            } else if (const auto* error = std::get_if<elements::LineError>(&parsed)) {
                slot.errors.push_back(
                    {source, k, error->field, elements::line_error_message(source, *error)});
            }
        }
        if (work != nullptr) work->compute(s, slot.entries);
    };
    const auto emit = [&](std::size_t, std::size_t s) {
        const ReadSlot& slot = slots[s];
        for (std::size_t k = 0; k < slot.lines.size(); ++k) {
            if (slot.is_entry[k] != 0) {
                catalogue.add(slot.lines.text(k), slot.lines.first_number + k,
                              static_cast<elements::Kind>(slot.is_entry[k] - 1));
            }
        }
        for (const BadLine& bad : slot.errors) {
            read.bad_lines.push_back(
                {source, slot.lines.first_number + bad.line, bad.field, bad.message});
        }
        if (work != nullptr) work->emit(s);
        return true;
    };
    parallel::in_order(threads, take, compute, emit);
    if (const console::Failed& failed = reader.failed()) {
        std::string message = failed->where;
        if (message.starts_with(path + ":") && path != source) {
            message = source + message.substr(path.size());
        }
        throw FileError{failed->code, message};
    }
    if (reader.lines_in_format() == 0) throw NoElementLine{elements::no_element_line_message(source)};
    return read;
}

// The same for a text held in memory (a Python file's content, lines joined): put in a file
// of memory, read through its name as a file would be, so that the header, the gzip and
// every rule of the reader are the same.
Read read_text(const std::string& content, const std::string& source, unsigned threads) {
    const int fd = ::memfd_create("orbeph-elements", MFD_CLOEXEC);
    if (fd < 0) throw FileError{errno, source + ": " + std::strerror(errno)};
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            throw FileError{code, source + ": " + std::strerror(code)};
        }
        done += static_cast<std::size_t>(n);
    }
    try {
        Read read = read_path("/proc/self/fd/" + std::to_string(fd), source, threads);
        ::close(fd);
        return read;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

// The request of the command line's parser for the options given (the element file a
// placeholder: the bodies are the catalogue's); a usage error says the parser's message,
// without the program's name in front and the pointer to --help after it.
std::string bare_message(std::string text, const std::string& program) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.starts_with(program + ": ")) text.erase(0, program.size() + 2);
    const std::string help = " (see " + program + " --help)";
    if (text.ends_with(help)) text.erase(text.size() - help.size());
    return text;
}

cli::Request request_of(const std::vector<std::string>& options, bool tonight) {
    const std::string program = tonight ? "orbeph" : "orbtab";
    std::vector<std::string> words{program, "--elements", "-"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    const auto parsed = tonight ? cli::parse_orbeph(static_cast<int>(argv.size()), argv.data())
                                : cli::parse_orbtab(static_cast<int>(argv.size()), argv.data());
    if (const auto* exit = std::get_if<cli::Exit>(&parsed)) {
        throw UsageError{bare_message(exit->text, program)};
    }
    return std::get<cli::Request>(parsed);
}

// The columns of a place, in the csv's order and with its names.
struct Columns {
    bool sky;
    bool horizon;
};
Columns place_columns(const cli::Request& request) {
    const output::Columns columns = cli::columns_of(request);
    return {columns != output::Columns::place, columns == output::Columns::horizon_and_sky};
}

py::dtype places_dtype(Columns columns) {
    py::list fields;
    const auto add = [&](const char* name, const char* type) {
        fields.append(py::make_tuple(name, type));
    };
    for (const char* name : {"jd_ut", "ra_h", "dec_deg", "earth_au", "sun_au", "elong_deg",
                             "phase_deg", "mag"}) {
        add(name, "f8");
    }
    if (columns.horizon) {
        for (const char* name : {"alt_deg", "az_deg", "airmass", "hour_angle_h"}) add(name, "f8");
    }
    if (columns.sky) {
        add("motion_arcsec_min", "f8");
        add("motion_pa_deg", "f8");
        add("elong_side", "U1");
        add("moon_sep_deg", "f8");
        add("moon_illum", "f8");
    }
    return py::dtype::from_args(fields);
}

// One row of the structured array, written field by field at its offsets.
struct RowWriter {
    std::vector<std::size_t> offsets;
    std::size_t itemsize;
    Columns columns;

    RowWriter(const py::dtype& dtype, Columns c) : itemsize(dtype.itemsize()), columns(c) {
        const py::dict fields = dtype.attr("fields");
        for (const py::handle name : dtype.attr("names")) {
            offsets.push_back(fields[name].cast<py::tuple>()[1].cast<std::size_t>());
        }
    }
    void put(char* row, std::size_t field, double value) const {
        std::memcpy(row + offsets[field], &value, sizeof value);
    }
    void write(char* row, const cli::Line* line) const {
        std::size_t f = 0;
        const auto next = [&](double value) { put(row, f++, value); };
        if (line == nullptr) {
            for (std::size_t k = 0; k < offsets.size(); ++k) {
                if (columns.sky && k == offsets.size() - 3) {
                    const char32_t none = U' ';
                    std::memcpy(row + offsets[k], &none, sizeof none);
                } else {
                    put(row, k, nan);
                }
            }
            return;
        }
        next(line->jd);
        next(line->place.right_ascension);
        next(line->place.declination);
        next(line->place.earth_distance);
        next(line->place.sun_distance);
        next(line->aspect.elongation);
        next(line->aspect.phase_angle);
        next(line->magnitude.value_or(nan));
        if (columns.horizon) {
            const astro::Horizontal& h = *line->sky->horizon;
            next(h.altitude);
            next(h.azimuth);
            next(h.airmass.value_or(nan));
            next(h.hour_angle);
        }
        if (columns.sky) {
            const output::Sky& sky = *line->sky;
            next(sky.motion.rate);
            next(sky.motion.position_angle);
            const char32_t side = static_cast<char32_t>(sky.sun_side);
            std::memcpy(row + offsets[f++], &side, sizeof side);
            next(sky.moon_separation);
            next(sky.moon_illumination);
        }
    }
};

// Asked between blocks on the calling thread, whose GIL the computation has let go: a
// signal the interpreter has to handle (Ctrl-C) stops the computing, and its exception is
// raised once the threads have ended.
struct Interrupt {
    bool raised = false;
    bool operator()() {
        py::gil_scoped_acquire held;
        raised = PyErr_CheckSignals() != 0;
        return !raised;
    }
};

// Are the times a table, line k at times[0] + k step as orbtab --start --step --count makes
// it: then the table's road (its instants along the nodes). Bit for bit at the step of the
// first two; or else at the mean step, each time within the rounding of times to doubles
// (four of their last bits: some 0.2 ms now, which no place shows), as a grid of calendar
// times comes (hours, minutes: their Julian days are not an exact progression). Then the
// lines are the table's instants, jd_ut among them.
bool is_table(const std::vector<double>& times, double& step) {
    const std::size_t n = times.size();
    if (n < 2) return false;
    const auto along = [&](double s, double tolerance) {
        if (!(s > 0 || s < 0)) return false;
        for (std::size_t k = 0; k < n; ++k) {
            if (!(std::fabs(times[0] + static_cast<double>(k) * s - times[k]) <= tolerance)) {
                return false;
            }
        }
        step = s;
        return true;
    };
    const double largest = std::fmax(std::fabs(times.front()), std::fabs(times.back()));
    const double last_bits = 4 * (std::nextafter(largest, INFINITY) - largest);
    return along(times[1] - times[0], 0) ||
           along((times[n - 1] - times[0]) / static_cast<double>(n - 1), last_bits);
}

// The places of the catalogue's bodies at the times; what the runs say of the bodies they do
// not compute; and the notes a run of the same request says (elements old for the dates
// asked, dates outside the years of the Earth's ephemeris).
struct Places {
    py::array rows;
    std::vector<std::string> not_computed;
    std::vector<std::string> notes;
};
// The places computed, with what the runs say of the bodies they did not compute (with
// their designations) and the notes of a run over the dates asked: the oldest elements
// named (the others counted), and the dates beyond the Earth's ephemeris.
Places told(py::array result, const Catalogue& catalogue, const cli::Request& request,
            const std::vector<double>& times, const std::vector<std::string>& why_not,
            const std::function<float(std::size_t)>& age) {
    const std::size_t bodies = catalogue.size(), n = times.size();
    Places out{std::move(result), {}, {}};
    cli::run::Problems problems;
    std::size_t oldest = bodies;
    for (std::size_t b = 0; b < bodies; ++b) {
        if (!why_not[b].empty()) {
            cli::run::write_not_computed(out.not_computed.emplace_back(), "orbtab",
                                         catalogue.entry(b), why_not[b]);
            continue;
        }
        ++problems.computed;
        const float years = age(b);
        if (years > 0 && (oldest == bodies || years > age(oldest))) oldest = b;
    }
    if (problems.computed > 0 && n > 0) {
        const cli::Say say = [&](std::string_view note) { out.notes.emplace_back(note); };
        const auto [first, last] = std::minmax_element(times.begin(), times.end());
        cli::Request asked = request;
        asked.start_jd = *first;
        asked.step_days = *last - *first;
        asked.count = *last > *first ? 2 : 1;
        cli::run::note_earth_fit(asked, "orbtab", say);
        if (oldest != bodies) {
            const elements::Entry entry = catalogue.entry(oldest);
            problems.add_old(age(oldest), entry.designation, entry.epoch_jd.has_value());
            for (std::size_t b = 0; b < bodies; ++b) {
                const float years = age(b);
                if (b != oldest && years > 0 && why_not[b].empty()) problems.add_old(years, "", true);
            }
        }
        cli::run::tell(problems, console::Failed{}, asked, "orbtab", say);
    }
    return out;
}

Places places(const Catalogue& catalogue, const std::vector<std::string>& options,
              const std::vector<double>& times) {
    cli::Request request = request_of(options, false);
    for (const double jd : times) {
        if (!std::isfinite(jd) || !cli::within_calendar(jd)) {
            throw UsageError{"the dates run outside " + std::string(cli::when_range)};
        }
    }
    const Columns columns = place_columns(request);
    const py::dtype dtype = places_dtype(columns);
    const std::size_t bodies = catalogue.size(), n = times.size();
    py::array result(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(bodies),
                                                      static_cast<py::ssize_t>(n)});
    const RowWriter writer(dtype, columns);
    std::vector<std::string> why_not(bodies);
    char* const data = static_cast<char*>(result.mutable_data());
    Interrupt interrupt;
    // Each body's age for the dates asked, taken as it is parsed (for any of its blocks, on
    // any thread), the oldest over the calls.
    const std::unique_ptr<std::atomic<float>[]> ages(new std::atomic<float>[bodies]);
    for (std::size_t b = 0; b < bodies; ++b) ages[b].store(0, std::memory_order_relaxed);
    {
        py::gil_scoped_release released;
        const cli::EntryOf entry_of = [&](std::size_t b) {
            elements::Entry entry = catalogue.entry(b);
            const auto years = static_cast<float>(cli::run::age_years(request, entry));
            if (years > ages[b].load(std::memory_order_relaxed)) {
                ages[b].store(years, std::memory_order_relaxed);
            }
            return entry;
        };
        // The lines go straight into their rows: line k of a table is column column + k.
        std::size_t column = 0;
        const cli::LinesDone put = [&](std::size_t b, std::size_t first, const cli::Line* lines,
                                       std::size_t count) {
            for (std::size_t k = 0; k < count; ++k) {
                writer.write(data + (b * n + column + first + k) * writer.itemsize, &lines[k]);
            }
        };
        double step = 0;
        if (n == 0 || bodies == 0) {
            // nothing to compute
        } else if (is_table(times, step)) {
            request.start_jd = times[0];
            request.step_days = step;
            request.count = static_cast<long>(n);
            cli::table_lines(request, bodies, entry_of, put, why_not, std::ref(interrupt));
        } else {
            // Each time alone, as orbeph --at computes its instant.
            request.count = 1;
            request.step_days = 1;
            // A body not computed at one time is not computed: its reason kept.
            std::vector<std::string> at_time(bodies);
            for (column = 0; column < n && !interrupt.raised; ++column) {
                request.start_jd = times[column];
                cli::table_lines(request, bodies, entry_of, put, at_time, std::ref(interrupt));
                for (std::size_t b = 0; b < bodies; ++b) {
                    if (why_not[b].empty() && !at_time[b].empty()) why_not[b] = at_time[b];
                }
            }
        }
        // The rows of the bodies not computed: no numbers.
        for (std::size_t b = 0; b < bodies; ++b) {
            if (why_not[b].empty()) continue;
            for (std::size_t k = 0; k < n; ++k) writer.write(data + (b * n + k) * writer.itemsize, nullptr);
        }
    }
    if (interrupt.raised) throw py::error_already_set();
    return told(result, catalogue, request, times, why_not,
                [&](std::size_t b) { return ages[b].load(std::memory_order_relaxed); });
}

// The places of a file's bodies computed while it is read, on the block's thread as soon as
// its lines are parsed (no second parse of the lines, the reading beside the computing): for
// times that are one instant or a table of at most a block's lines, as places() computes
// them (a chunk of bodies at a time, as cli::table_lines takes them), the rows in the
// blocks' order.
// The most times read_places takes: a table up to a block of lines, which cli::table_lines
// computes whole with the instants shared (a longer one in pieces of its own).
constexpr std::size_t read_places_most = 1024;

struct PlacesWork : BlockWork {
    const cli::Request& request;
    const cli::run::Instants& shared;
    const RowWriter& writer;
    std::size_t n;
    struct Slot {
        std::vector<cli::run::Pending> pending;
        cli::run::Workspace room;
        std::vector<char> rows;
        std::vector<std::string> why_not;
        std::vector<float> ages;
    };
    std::unique_ptr<Slot[]> slots;
    std::vector<char> rows;  // every body's, n rows a body
    std::vector<std::string> why_not;
    std::vector<float> ages;

    PlacesWork(const cli::Request& r, const cli::run::Instants& s, const RowWriter& w,
               std::size_t times)
        : request(r), shared(s), writer(w), n(times) {}
    void start(std::size_t count) override { slots.reset(new Slot[count]); }
    void compute(std::size_t s, std::vector<elements::Entry>& entries) override {
        Slot& slot = slots[s];
        const std::size_t m = entries.size(), item = writer.itemsize;
        slot.rows.assign(m * n * item, 0);
        slot.why_not.assign(m, {});
        slot.ages.assign(m, 0);
        const std::size_t per_chunk = std::max<std::size_t>(1, 64 / n);
        const auto flush = [&] {
            cli::run::compute_lines(slot.pending, 0, request.count, request, shared, slot.room,
                                    [&](const cli::run::Pending& pending, const cli::Line* lines,
                                        std::size_t count) {
                                        for (std::size_t k = 0; k < count; ++k) {
                                            writer.write(&slot.rows[(pending.item * n + k) * item],
                                                         &lines[k]);
                                        }
                                    });
            slot.pending.clear();
        };
        for (std::size_t i = 0; i < m; ++i) {
            const elements::Entry& entry = entries[i];
            slot.ages[i] = static_cast<float>(cli::run::age_years(request, entry));
            if (!cli::computable(request, entry)) {
                slot.why_not[i] = cli::why_not_computed(request, entry);
                for (std::size_t k = 0; k < n; ++k) writer.write(&slot.rows[(i * n + k) * item], nullptr);
                continue;
            }
            slot.pending.push_back({&entry, i});
            if (slot.pending.size() >= per_chunk) flush();
        }
        flush();
    }
    void emit(std::size_t s) override {
        Slot& slot = slots[s];
        rows.insert(rows.end(), slot.rows.begin(), slot.rows.end());
        for (std::string& reason : slot.why_not) why_not.push_back(std::move(reason));
        ages.insert(ages.end(), slot.ages.begin(), slot.ages.end());
    }
};

// The catalogue's fields as arrays, in the file's terms (elements::Entry): numbers (0 for
// none), the designations, names, the epochs (JD, TT), the orbit's a, e, q, i, node, peri
// and M (AU, degrees), the minor planets' mean daily motion u (degrees a day), H and G (a
// comet's total magnitude and slope k); NaN where the file gives none.
py::dict fields(const Catalogue& catalogue, unsigned threads) {
    const std::size_t n = catalogue.size();
    constexpr std::size_t reals = 11;
    std::vector<double> values(reals * n, nan);
    std::vector<std::int64_t> numbers(n, 0);
    std::vector<std::string> designations(n), names(n), packed(n);
    std::vector<std::uint8_t> comets(n, 0);
    {
        py::gil_scoped_release released;
        constexpr std::size_t per_block = 4096;
        const std::size_t blocks = (n + per_block - 1) / per_block;
        if (threads == 0) threads = parallel::available_cores();
        const auto compute = [&](std::size_t block, std::size_t) {
            for (std::size_t k = block * per_block; k < std::min(n, (block + 1) * per_block); ++k) {
                const elements::Entry entry = catalogue.entry(k);
                double* v = &values[k * reals];
                const bool comet = entry.kind == elements::Kind::comet;
                comets[k] = comet;
                if (entry.number && !comet) numbers[k] = *entry.number;
                designations[k] = entry.designation;
                names[k] = entry.name;
                packed[k] = entry.packed;
                v[0] = entry.epoch_jd.value_or(nan);
                v[2] = entry.eccentricity;
                if (entry.body) {
                    const astro::Orbit& orbit = entry.body->orbit;
                    v[1] = orbit.semi_major_axis;
                    v[4] = orbit.inclination;
                    v[5] = orbit.ascending_node;
                    v[6] = orbit.arg_perihelion;
                    if (const auto* m = std::get_if<astro::AsteroidMotion>(&entry.body->motion)) {
                        v[7] = m->epoch_mean_anomaly;
                        v[8] = m->mean_daily_motion;
                    }
                }
                if (comet) {
                    v[3] = entry.perihelion_distance;
                    if (entry.comet_conic) {
                        const auto& c = *entry.comet_conic;
                        v[4] = c.inclination;
                        v[5] = c.ascending_node;
                        v[6] = c.arg_perihelion;
                    }
                } else if (entry.body) {
                    v[3] = v[1] * (1 - v[2]);
                }
                v[9] = entry.magnitude.value_or(nan);
                v[10] = entry.slope.value_or(nan);
            }
        };
        parallel::in_order(blocks, threads, compute, [](std::size_t, std::size_t) { return true; });
    }
    py::dict out;
    const char* const real_names[reals] = {"epochs", "a", "e", "q", "i", "node", "peri",
                                           "M", "u", "H", "G"};
    for (std::size_t f = 0; f < reals; ++f) {
        py::array_t<double> column(static_cast<py::ssize_t>(n));
        double* at = column.mutable_data();
        for (std::size_t k = 0; k < n; ++k) at[k] = values[k * reals + f];
        out[real_names[f]] = column;
    }
    py::array_t<std::int64_t> number_column(static_cast<py::ssize_t>(n));
    std::copy(numbers.begin(), numbers.end(), number_column.mutable_data());
    out["numbers"] = number_column;
    py::array_t<bool> comet_column(static_cast<py::ssize_t>(n));
    std::copy(comets.begin(), comets.end(), comet_column.mutable_data());
    out["comets"] = comet_column;
    out["designations"] = designations;
    out["names"] = names;
    out["packed"] = packed;
    return out;
}

// The bodies answering to each identifier, as --object takes them, in the catalogue's order;
// and for each identifier whether any body answered.
std::pair<std::vector<std::size_t>, std::vector<bool>> find(const Catalogue& catalogue,
                                                            const std::vector<std::string>& ids) {
    std::vector<std::size_t> found;
    std::vector<bool> answered(ids.size(), false);
    py::gil_scoped_release released;
    for (std::size_t k = 0; k < catalogue.size(); ++k) {
        const elements::Entry entry = catalogue.entry(k);
        bool any = false;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (elements::matches(entry, ids[i])) answered[i] = any = true;
        }
        if (any) found.push_back(k);
    }
    return {found, answered};
}

std::shared_ptr<Catalogue> subset(const std::vector<std::pair<std::shared_ptr<Catalogue>,
                                                              std::size_t>>& bodies) {
    auto out = std::make_shared<Catalogue>();
    for (const auto& [catalogue, k] : bodies) {
        if (out->source.empty()) out->source = catalogue->source;
        if (k >= catalogue->size()) throw py::index_error("no such body");
        out->add(*catalogue, k);
    }
    return out;
}

py::dict entry_dict(const Catalogue& catalogue, std::size_t k) {
    if (k >= catalogue.size()) throw py::index_error("catalogue index out of range");
    const elements::Entry e = catalogue.entry(k);
    py::dict d;
    d["kind"] = e.kind == elements::Kind::comet ? "comet" : "minor planet";
    d["line"] = e.line;
    d["packed"] = e.packed;
    d["designation"] = e.designation;
    d["key"] = elements::key_designation(e);
    d["number"] = e.number ? py::cast(*e.number) : py::none();
    d["name"] = e.name;
    d["epoch"] = e.epoch_jd ? py::cast(*e.epoch_jd) : py::none();
    d["H"] = e.magnitude ? py::cast(*e.magnitude) : py::none();
    d["G"] = e.slope ? py::cast(*e.slope) : py::none();
    d["text"] = catalogue.line(k);
    return d;
}

// The rows of the night's list, in the csv's columns, and its heading's figures.
py::tuple tonight(const Catalogue& catalogue, const std::vector<std::string>& options,
                  unsigned threads) {
    cli::Request request = request_of(options, true);
    request.threads = threads;
    cli::TonightList list;
    Interrupt interrupt;
    {
        py::gil_scoped_release released;
        list = cli::tonight_list(request, catalogue.size(),
                                 [&](std::size_t b) { return catalogue.entry(b); }, "orbeph",
                                 std::ref(interrupt));
    }
    if (interrupt.raised) throw py::error_already_set();
    py::list rows;
    for (const cli::TonightBody& body : list.rows) {
        const output::TonightRow& r = body.row;
        const char* horizon = r.horizon == astro::Horizon::always_up ? "always up"
                              : r.horizon == astro::Horizon::never_up ? "never up"
                                                                      : "rises and sets";
        rows.append(py::make_tuple(body.body, r.best, r.best_altitude, r.rise.value_or(nan),
                                   r.transit.value_or(nan), r.set.value_or(nan), r.magnitude,
                                   r.right_ascension, r.declination, r.motion,
                                   r.moon_separation, horizon));
    }
    py::dict night;
    const output::TonightSky& sky = list.sky;
    night["site_name"] = sky.site_name;
    night["latitude"] = sky.site.latitude;
    night["longitude"] = sky.site.longitude;
    night["height"] = sky.site.height;
    night["date_jd"] = sky.date_jd;
    night["sunset"] = sky.sunset ? py::cast(*sky.sunset) : py::none();
    night["dusk"] = sky.dusk ? py::cast(*sky.dusk) : py::none();
    night["dawn"] = sky.dawn ? py::cast(*sky.dawn) : py::none();
    night["sunrise"] = sky.sunrise ? py::cast(*sky.sunrise) : py::none();
    night["dark"] = list.dark;
    night["frame"] = std::string(sky.frame);
    std::vector<std::string> said;
    for (std::string& reason : list.why_not) {
        if (!reason.empty()) said.push_back(std::move(reason));
    }
    return py::make_tuple(rows, night, said);
}

// The site of the options, as the parser makes it.
py::tuple site_of(const std::vector<std::string>& options) {
    const cli::Request request = request_of(options, false);
    if (!request.site) throw UsageError{"no site"};
    return py::make_tuple(request.site->latitude, request.site->longitude, request.site->height,
                          request.site_name);
}

// A read catalogue with its bad lines as Python takes them: (source, line, field, message).
py::tuple catalogue_and_bad_lines(const Read& read) {
    py::list bad;
    for (const BadLine& b : read.bad_lines) {
        bad.append(py::make_tuple(b.source, b.line, b.field, b.message));
    }
    return py::make_tuple(read.catalogue, bad);
}

}  // namespace

PYBIND11_MODULE(_orbeph, m) {
    m.doc() = "The native part of orbeph: see the orbeph package.";
    static py::exception<UsageError> usage(m, "UsageError", PyExc_ValueError);
    static py::exception<NoElementLine> no_element(m, "ElementError", PyExc_ValueError);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const UsageError& e) {
            PyErr_SetString(usage.ptr(), e.message.c_str());
        } catch (const NoElementLine& e) {
            PyErr_SetString(no_element.ptr(), e.message.c_str());
        } catch (const FileError& e) {
            const py::object error = py::module_::import("builtins").attr("OSError")(e.code, e.message);
            PyErr_SetObject(PyExc_OSError, error.ptr());
        }
    });

    m.attr("__version__") = ORBEPH_RELEASE;
    m.attr("MODELS") = cli::model_names();

    py::class_<Catalogue, std::shared_ptr<Catalogue>>(m, "Lines")
        .def("__len__", &Catalogue::size)
        .def_readonly("source", &Catalogue::source)
        .def("entry", &entry_dict)
        .def("fields", &fields, py::arg("threads") = 0u)
        .def("find", &find);
    m.def("read_path", [](const std::string& path, const std::string& source, unsigned threads) {
        Read read;
        {
            py::gil_scoped_release released;
            read = read_path(path, source, threads);
        }
        return catalogue_and_bad_lines(read);
    });
    m.def("read_text", [](const py::bytes& content, const std::string& source, unsigned threads) {
        std::string text = content;
        Read read;
        {
            py::gil_scoped_release released;
            read = read_text(text, source, threads);
        }
        return catalogue_and_bad_lines(read);
    });
    m.def("subset", &subset);
    // The catalogue of a file and its places at the times, read and computed at once; None
    // for times that are neither one instant nor a table of at most a block's lines (the
    // caller reads, then computes).
    m.def("read_places", [](const std::string& path, const std::string& source, unsigned threads,
                            const std::vector<std::string>& options,
                            const std::vector<double>& times) -> py::object {
        cli::Request request = request_of(options, false);
        for (const double jd : times) {
            if (!std::isfinite(jd) || !cli::within_calendar(jd)) {
                throw UsageError{"the dates run outside " + std::string(cli::when_range)};
            }
        }
        const std::size_t n = times.size();
        double step = 1;
        if (n == 0 || n > read_places_most || (n > 1 && !is_table(times, step))) {
            return py::none();
        }
        request.start_jd = times[0];
        request.step_days = step;
        request.count = static_cast<long>(n);
        request.threads = threads;
        const Columns columns = place_columns(request);
        const py::dtype dtype = places_dtype(columns);
        const RowWriter writer(dtype, columns);
        Read read;
        std::unique_ptr<PlacesWork> work;
        {
            py::gil_scoped_release released;
            const cli::run::Instants shared = cli::run::shared_instants_of(request);
            work = std::make_unique<PlacesWork>(request, shared, writer, n);
            // Room for the rows at once, by the file's size (an element line in some 200
            // bytes): they are not copied as they grow.
            struct stat status {};
            if (path != "-" && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
                try {
                    work->rows.reserve(static_cast<std::size_t>(status.st_size) / 160 * n *
                                       writer.itemsize);
                } catch (const std::exception&) {
                    // more than the system lends at once: the rows grow as they come
                }
            }
            read = read_path(path, source, threads, work.get());
        }
        const std::size_t bodies = read.catalogue->size();
        // The array over the rows as they were gathered, which it then owns.
        auto* rows = new std::vector<char>(std::move(work->rows));
        const py::capsule owner(rows, [](void* r) { delete static_cast<std::vector<char>*>(r); });
        py::array result(dtype,
                         std::vector<py::ssize_t>{static_cast<py::ssize_t>(bodies),
                                                  static_cast<py::ssize_t>(n)},
                         rows->data(), owner);
        const std::vector<float>& ages = work->ages;
        Places computed = told(result, *read.catalogue, request, times, work->why_not,
                               [&](std::size_t b) { return ages[b]; });
        py::list bad;
        for (const BadLine& b : read.bad_lines) {
            bad.append(py::make_tuple(b.source, b.line, b.field, b.message));
        }
        return py::make_tuple(read.catalogue, bad, computed.rows, computed.not_computed,
                              computed.notes);
    });

    m.def("places", [](const Catalogue& catalogue, const std::vector<std::string>& options,
                       const std::vector<double>& times) {
        Places computed = places(catalogue, options, times);
        return py::make_tuple(computed.rows, computed.not_computed, computed.notes);
    });
    m.def("tonight", &tonight);
    m.def("site_of", &site_of);
    m.def("within_calendar", &cli::within_calendar);
    // The instant of a time's text (None when it is none) and what is wrong with a text that
    // gives none, the command line's own reason.
    m.def("parse_when", [](const std::string& text) { return cli::parse_when(text).jd; });
    m.def("when_error", [](const std::string& text) { return cli::parse_when(text).error; });
    // The Julian day (UTC) of calendar dates and times of day, by the calendar rule of the
    // programs' dates (astro::julian_day_ut): the seconds with their fraction.
    m.def("julian_days", [](py::array_t<int> year, py::array_t<int> month, py::array_t<int> day,
                            py::array_t<int> hour, py::array_t<int> minute,
                            py::array_t<double> second) {
        const auto n = year.size();
        py::array_t<double> out(n);
        const int *y = year.data(), *mo = month.data(), *d = day.data(), *h = hour.data(),
                  *mi = minute.data();
        const double* s = second.data();
        double* o = out.mutable_data();
        for (py::ssize_t k = 0; k < n; ++k) {
            o[k] = astro::julian_day_ut(static_cast<std::int16_t>(h[k]),
                                        static_cast<std::int16_t>(mi[k]), 0, 0, d[k],
                                        static_cast<std::int16_t>(mo[k]),
                                        static_cast<std::int16_t>(y[k]), s[k]);
        }
        return out;
    });
}
