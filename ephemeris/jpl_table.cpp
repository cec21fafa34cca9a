// The casacore table of a JPL ephemeris, read structure by structure with every length and
// name checked: table.dat (AipsIO, big-endian), then the incremental storage manager's
// buckets (table.f0) and arrays (table.f0i) in the table's own byte order.
#include "ephemeris/jpl_table.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace ephemeris {
namespace {

constexpr std::uint32_t magic = 0xbebebebe;  // AipsIO's mark of an outer object
constexpr std::size_t ism_header_bytes = 512;  // before the first bucket of table.f0
constexpr int series = astro::jpl::series_count;

// A refusal: what is wrong, caught once in read_jpl_table.
struct Refused {
    std::string why;
};

// Opening at the end makes the first position the size, so the whole file goes into a buffer of
// exactly that length. A failed open or a short read gives nullopt. An empty file gives an empty
// string, which the cursor's first read then refuses.
std::optional<std::string> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

// Reads numbers and strings from a file's bytes in one byte order, refusing a read past the
// end with the file's name.
class Cursor {
public:
    // The cursor keeps a reference to the bytes and no copy, so the string must outlive it; each
    // reader here holds it in a local declared before the cursor.
    Cursor(const std::string& bytes, bool big_endian, std::string name)
        : b_(bytes), big_(big_endian), name_(std::move(name)) {}

    std::size_t at() const { return p_; }
    std::size_t size() const { return b_.size(); }
    // The end itself is a valid position, at which the next read is refused. Since p_ never passes
    // the size, the subtractions in need and doubles cannot wrap.
    void seek(std::size_t p) {
        if (p > b_.size()) fail("ends before offset " + std::to_string(p));
        p_ = p;
    }
    [[noreturn]] void fail(const std::string& why) const { throw Refused{name_ + ": " + why}; }

    std::uint32_t u32() { return static_cast<std::uint32_t>(unsigned_of(4)); }
    // The same 32 bits taken as two's complement: fffffffe reads as -2, the value description_of
    // expects ahead of the column set.
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() { return unsigned_of(8); }
    double f64() { return std::bit_cast<double>(unsigned_of(8)); }
    std::uint8_t byte() { return static_cast<std::uint8_t>(unsigned_of(1)); }
    // A 32-bit length, then that many bytes with no terminator. The length is checked first
    // because substr would quietly return a shorter string at the end of the file.
    std::string text() {
        const std::uint32_t n = u32();
        need(n);
        std::string s = b_.substr(p_, n);
        p_ += n;
        return s;
    }
    // n doubles appended to out, in one copy when the file's order is the machine's.
    void doubles(std::size_t n, std::vector<double>& out) {
        // Dividing what is left by 8, where need would have to be given n * 8, keeps a huge n from
        // overflowing the product.
        if (n > (b_.size() - p_) / 8) fail("ends within a value at offset " + std::to_string(p_));
        // Only what is appended from here on may be swapped; earlier records in out are already in
        // the machine's order.
        const std::size_t first = out.size();
        out.resize(first + n);
        std::memcpy(out.data() + first, b_.data() + p_, n * 8);
        p_ += n * 8;
        if (big_ != (std::endian::native == std::endian::big)) {
            for (std::size_t i = first; i < out.size(); ++i) {
                std::uint64_t v = std::bit_cast<std::uint64_t>(out[i]), w = 0;
                // The lowest byte of v is pushed into w first and so ends up highest:
                // 0102030405060708 becomes 0807060504030201.
                for (int k = 0; k < 8; ++k, v >>= 8) w = (w << 8) | (v & 0xff);
                out[i] = std::bit_cast<double>(w);
            }
        }
    }
    void expect_text(const std::string& what) {
        const std::string s = text();
        if (s != what) fail("\"" + s + "\" where \"" + what + "\" belongs");
    }
    // A nested AipsIO object: its length (from its length word), its type and version; the
    // position where it ends.
    std::size_t object(const std::string& type, std::uint32_t version) {
        // The length counts its own four bytes, so the end is measured from before the length
        // word: an object at offset 100 with length 40 ends at 140. The caller keeps that end and
        // hands it to end_of once the contents are read.
        const std::size_t start = p_;
        const std::uint32_t length = u32();
        expect_text(type);
        const std::uint32_t v = u32();
        if (v != version) {
            fail(type + " of version " + std::to_string(v) + " (this reader knows version " +
                 std::to_string(version) + ")");
        }
        if (start + length > b_.size()) fail(type + " runs past the end");
        return start + length;
    }
    // A mismatch means that the contents were not laid out as they were read, so it is refused
    // here, before later fields are taken from the wrong offset.
    void end_of(std::size_t end, const std::string& type) {
        if (p_ != end) fail(type + " is not as long as it says");
    }

private:
    void need(std::size_t n) const {
        if (n > b_.size() - p_) fail("ends within a value at offset " + std::to_string(p_));
    }
    // Builds the value from its most significant byte down, which stands first in a big-endian
    // file and last in a little-endian one. The bytes 00 00 01 02 give 258 in the first case and
    // 33619968 in the second.
    std::uint64_t unsigned_of(int n) {
        need(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) {
            // Going through unsigned char keeps a byte of 80 or more from being sign-extended over
            // the bytes above it.
            const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(b_[p_ + static_cast<std::size_t>(big_ ? i : n - 1 - i)]));
            v = (v << 8) | byte;
        }
        p_ += static_cast<std::size_t>(n);
        return v;
    }
    const std::string& b_;
    bool big_;
    std::string name_;
    std::size_t p_ = 0;
};

// casacore's data types as its records name them.
enum Type : std::int32_t {
    tp_bool = 0, tp_int = 5, tp_uint = 6, tp_float = 7, tp_double = 8, tp_string = 11,
    tp_array_int = 18, tp_array_double = 21
};

// The type tells which member is filled: text for a string, array for the two array types, number
// for the rest. The 32-bit integers and floats fit a double exactly.
struct Value {
    std::int32_t type = 0;
    double number = 0.0;
    std::string text;
    std::vector<double> array;
};
using Record = std::map<std::string, Value>;

// The callers here drop the result and call this to check the shape and move past it. The limit on
// axes stops a corrupt count before the loop.
std::vector<std::int64_t> shape_of(Cursor& c) {  // an IPosition
    const std::size_t end = c.object("IPosition", 1);
    const std::uint32_t n = c.u32();
    if (n > 8) c.fail("an IPosition of " + std::to_string(n) + " axes");
    std::vector<std::int64_t> shape;
    for (std::uint32_t i = 0; i < n; ++i) shape.push_back(c.i32());
    c.end_of(end, "IPosition");
    return shape;
}

// Reads integers or doubles into one vector of doubles, flattened in the file's order. The type
// must be one of the two array types, since whatever is not tp_array_int is read as doubles.
std::vector<double> array_of(Cursor& c, std::int32_t type) {
    const bool ints = type == tp_array_int;
    const std::size_t end = c.object(ints ? "Array<Int>" : "Array<double>", 3);
    const std::uint32_t axes = c.u32();
    if (axes > 8) c.fail("an array of " + std::to_string(axes) + " axes");
    std::uint64_t product = 1;
    for (std::uint32_t i = 0; i < axes; ++i) product *= c.u32();
    const std::uint32_t n = c.u32();
    // The count is stored apart from the shape and must agree with it: axes of 3 and 13 need 39
    // values.
    if (n != product) c.fail("an array whose values are not its shape's");
    std::vector<double> values;
    // Values are added one by one with no reserve, so a false count ends in a refused read at the
    // end of the file and not in a huge allocation.
    for (std::uint32_t i = 0; i < n; ++i) values.push_back(ints ? c.i32() : c.f64());
    c.end_of(end, "an array");
    return values;
}

// A TableRecord of scalars, strings and arrays of numbers (what a JPL table's keywords are);
// a record of any other kind of field is refused.
Record record_of(Cursor& c) {
    const std::size_t end = c.object("TableRecord", 1);
    const std::size_t desc_end = c.object("RecordDesc", 2);
    const std::uint32_t fields = c.u32();
    // The file gives all names and types first and all values after them, in the same order. A
    // vector keeps that order, which the map of the result would lose.
    std::vector<std::pair<std::string, std::int32_t>> names;
    for (std::uint32_t i = 0; i < fields; ++i) {
        std::string name = c.text();
        const std::int32_t type = c.i32();
        switch (type) {
        case tp_bool: case tp_int: case tp_uint: case tp_float: case tp_double: case tp_string:
            break;
        case tp_array_int: case tp_array_double:
            shape_of(c);
            break;
        default:
            // An unknown kind cannot be skipped, as the size of its value is not known and
            // everything after it would be misread.
            c.fail("keyword " + name + " is of a kind this reader does not take (" +
                   std::to_string(type) + ")");
        }
        c.text();  // its comment
        names.emplace_back(std::move(name), type);
    }
    c.end_of(desc_end, "RecordDesc");
    c.i32();  // the record's kind (fixed or variable)
    Record r;
    for (const auto& [name, type] : names) {
        Value v;
        v.type = type;
        switch (type) {
        case tp_bool: v.number = c.byte(); break;
        case tp_int: v.number = c.i32(); break;
        case tp_uint: v.number = c.u32(); break;
        case tp_float: v.number = std::bit_cast<float>(c.u32()); break;
        case tp_double: v.number = c.f64(); break;
        case tp_string: v.text = c.text(); break;
        default: v.array = array_of(c, type); break;
        }
        // If a name occurs twice, the later value replaces the earlier one.
        r[name] = std::move(v);
    }
    c.end_of(end, "TableRecord");
    return r;
}

// Accepts every scalar kind but a string, so a keyword may be stored as an integer or a double. A
// missing name, a string or an array with values is refused; where names the file in the message.
double number(const Record& r, const std::string& name, const std::string& where) {
    const auto it = r.find(name);
    if (it == r.end() || it->second.type == tp_string || !it->second.array.empty()) {
        throw Refused{where + " has no number " + name};
    }
    return it->second.number;
}

// What table.dat says.
struct Description {
    std::uint32_t rows = 0;
    // Applies to table.f0 and table.f0i; table.dat itself is read big-endian whatever this says.
    bool big_endian = false;
    Record keywords;
    Record x_keywords;
};

// A column's description: its class, then casacore's BaseColumnDesc, then the class's own.
Record column_of(Cursor& c, const std::string& cls, const std::string& name, bool array) {
    if (c.u32() != 1) c.fail("column " + name + " is of an unknown version");
    c.expect_text(cls);
    if (c.u32() != 1) c.fail("column " + name + " is of an unknown version");
    c.expect_text(name);
    c.text();  // comment
    c.expect_text("IncrementalStMan");  // its storage manager
    c.text();                           // and its group
    if (c.i32() != tp_double) c.fail("column " + name + " does not hold doubles");
    c.i32();  // options
    const std::int32_t axes = c.i32();
    if (axes != (array ? 1 : 0)) c.fail("column " + name + " is not of " + (array ? "one axis" : "scalars"));
    if (array) shape_of(c);
    c.i32();  // the longest string
    Record keywords = record_of(c);
    // This version belongs to the class's own part, which follows the base part read so far.
    if (c.u32() != 1) c.fail("column " + name + " is of an unknown version");
    // The last field is one byte for an array column and eight for a scalar one; taking the wrong
    // one would shift everything that follows.
    if (array) {
        c.byte();  // its arrays' shape not fixed
    } else {
        c.f64();  // default value
    }
    return keywords;
}

Description description_of(const std::string& folder) {
    const std::string path = folder + "/table.dat";
    const std::optional<std::string> bytes = file_bytes(path);
    if (!bytes) throw Refused{path + ": cannot be read"};
    Cursor c(*bytes, true, path);
    if (c.u32() != magic) c.fail("not a casacore table (no AipsIO mark)");
    // The outer length leaves out the four bytes of the mark: a file of 1000 bytes must say 996.
    if (4 + static_cast<std::size_t>(c.u32()) != c.size()) c.fail("not the length it says");
    c.expect_text("Table");
    if (c.u32() != 2) c.fail("a table of a version this reader does not know");
    Description d;
    d.rows = c.u32();
    const std::uint32_t order = c.u32();  // 1: the data little-endian, 0: big-endian
    if (order > 1) c.fail("an unknown byte order");
    d.big_endian = order == 0;
    c.expect_text("PlainTable");
    const std::size_t desc_end = c.object("TableDesc", 2);
    c.text();  // the description's name, version and comment
    c.text();
    c.text();
    d.keywords = record_of(c);
    record_of(c);  // private keywords
    if (c.u32() != 2) c.fail("not the two columns MJD and x");
    // The class names are compared whole, so the two trailing spaces and the absent closing
    // bracket are part of the match.
    const Record mjd_keywords = column_of(c, "ScalarColumnDesc<double  ", "MJD", false);
    d.x_keywords = column_of(c, "ArrayColumnDesc<double  ", "x", true);
    c.end_of(desc_end, "TableDesc");
    // The column set: one incremental storage manager holding both columns.
    if (c.i32() != -2) c.fail("a column set of a version this reader does not know");
    if (c.u32() != d.rows) c.fail("the column set's rows are not the table's");
    c.u32();
    if (c.u32() != 1) c.fail("not one storage manager");
    c.expect_text("IncrementalStMan");
    // The manager's number is free, but both columns below must refer to the same one.
    const std::uint32_t manager = c.u32();
    for (const char* name : {"MJD", "x"}) {
        if (c.u32() != 2) c.fail(std::string("column ") + name + " of an unknown version");
        c.expect_text(name);
        if (c.u32() != 1 || c.u32() != manager) c.fail(std::string("column ") + name + " not in the storage manager");
        // Only x has this byte. The name is tested first so that for MJD nothing is read and the
        // next column's version stays in place.
        if (std::string(name) == "x" && c.byte() != 0) c.fail("column x with a shape column");
    }
    // The length of the manager's part in bytes, counted from just after this word. Beyond its
    // mark and name the contents are skipped, and the part must end exactly at the end of the
    // file.
    const std::uint32_t blob = c.u32();
    const std::size_t blob_start = c.at();
    if (c.u32() != magic) c.fail("the storage manager's part has no AipsIO mark");
    c.u32();
    c.expect_text("ISM");
    c.seek(blob_start + blob);
    if (c.at() != c.size()) c.fail("more follows the storage manager's part");
    return d;
}

// Each row's date (MJD) and array offset in table.f0i, from the buckets of table.f0.
struct Cells {
    std::vector<double> mjd;
    std::vector<std::uint64_t> x;
};

// Walks the bucket index in row order and appends one date and one offset for each row, so entry r
// of both vectors belongs to table row r. The offsets into table.f0i are not checked here; the
// seek in read_jpl_table does that.
Cells cells_of(const std::string& folder, const Description& d) {
    const std::string path = folder + "/table.f0";
    const std::optional<std::string> bytes = file_bytes(path);
    if (!bytes) throw Refused{path + ": cannot be read"};
    Cursor c(*bytes, d.big_endian, path);
    if (c.u32() != magic) c.fail("no AipsIO mark");
    const std::uint32_t header = c.u32();
    c.expect_text("IncrementalStMan");
    if (c.u32() != 5) c.fail("a storage manager of a version this reader does not know");
    // The mark is four equal bytes and reads the same in either order, so this flag is what states
    // the order outright.
    if ((c.byte() != 0) != d.big_endian) c.fail("not in the table's byte order");
    const std::uint32_t bucket_bytes = c.u32();
    const std::uint32_t buckets = c.u32();
    // Serves as a check that the header lies within the file; the cursor is moved again before the
    // next read.
    c.seek(4 + static_cast<std::size_t>(header));
    // Widening before the multiplication matters: 200000 buckets of 32768 bytes come to
    // 6553600000, which would wrap in 32 bits.
    if (bucket_bytes < 16 || c.size() < ism_header_bytes + std::size_t{buckets} * bucket_bytes) {
        c.fail("shorter than its buckets");
    }
    // The index: the first row of each bucket (and one past the last), the buckets' numbers.
    c.seek(ism_header_bytes + std::size_t{buckets} * bucket_bytes);
    if (c.u32() != magic) c.fail("the bucket index has no AipsIO mark");
    c.u32();
    c.expect_text("ISMIndex");
    if (c.u32() != 1) c.fail("a bucket index of a version this reader does not know");
    const std::uint32_t used = c.u32();
    // Fewer used buckets than the file holds is accepted; more would name buckets that do not
    // exist.
    if (used == 0 || used > buckets) c.fail("a bucket index of " + std::to_string(used) + " buckets");
    // Reads the next block of 32-bit numbers and insists on n of them, so the indexing below stays
    // within the vectors. The two calls must keep the file's order: first rows, then bucket
    // numbers.
    const auto block = [&](std::uint32_t n) {
        c.object("Block", 1);
        if (c.u32() != n) c.fail("the bucket index's blocks are not of its length");
        std::vector<std::uint32_t> v;
        for (std::uint32_t i = 0; i < n; ++i) v.push_back(c.u32());
        return v;
    };
    const std::vector<std::uint32_t> first_rows = block(used + 1);
    const std::vector<std::uint32_t> numbers = block(used);
    // With 10 rows in two buckets the first rows might be 0, 6, 10: rows 0 to 5, then 6 to 9.
    // Starting at 0, ending at the row count and rising at each step, as the loop checks, they
    // cover each row exactly once.
    if (first_rows.front() != 0 || first_rows.back() != d.rows) c.fail("the buckets do not hold the table's rows");
    Cells cells;
    for (std::uint32_t i = 0; i < used; ++i) {
        // Bucket numbers may come in any sequence but must exist. The rising first rows also keep
        // the subtraction for rows from wrapping.
        if (numbers[i] >= buckets || first_rows[i + 1] <= first_rows[i]) c.fail("a bucket out of order");
        const std::size_t start = ism_header_bytes + std::size_t{numbers[i]} * bucket_bytes;
        const std::uint32_t rows = first_rows[i + 1] - first_rows[i];
        c.seek(start);
        // The bucket's first word is the distance from its start to its own index, with the values
        // in between. For 100 rows of two 8-byte values it could be 4 + 1600 = 1604.
        const std::uint32_t index = c.u32();
        if ((index & 0xf0000000u) != 0 || index < 4 || index > bucket_bytes) {
            c.fail("bucket " + std::to_string(numbers[i]) + " of an unknown kind");
        }
        const std::size_t data = start + 4, data_end = start + index;
        c.seek(data_end);
        // For each column, in the order MJD, x: the rows that have values (each row its own
        // here: a JPL table's dates and records all differ) and where the values lie.
        std::vector<std::uint32_t> offsets[2];
        for (auto& column : offsets) {
            if (c.u32() != rows) c.fail("a row without its own value (not one record a row)");
            for (std::uint32_t r = 0; r < rows; ++r) {
                if (c.u32() != r) c.fail("a row without its own value (not one record a row)");
            }
            for (std::uint32_t r = 0; r < rows; ++r) column.push_back(c.u32());
        }
        if (c.at() > start + bucket_bytes) c.fail("a bucket's index runs past the bucket");
        for (std::uint32_t r = 0; r < rows; ++r) {
            // Both values take 8 bytes, a double and a 64-bit offset, and must end before the
            // bucket's index begins.
            if (data + offsets[0][r] + 8 > data_end || data + offsets[1][r] + 8 > data_end) {
                c.fail("a value outside its bucket");
            }
            c.seek(data + offsets[0][r]);
            cells.mjd.push_back(c.f64());
            c.seek(data + offsets[1][r]);
            cells.x.push_back(c.u64());
        }
    }
    return cells;
}

}  // namespace

// Takes the constants and the series layout from table.dat, then the dates and offsets from
// table.f0, and last the coefficients from table.f0i, and hands them all to Ephemeris::make. A
// Refused thrown on the way comes back as a null ephemeris with its message; other exceptions,
// such as a failed allocation, pass through to the caller.
astro::jpl::Made read_jpl_table(const std::string& folder) {
    try {
        const Description d = description_of(folder);
        const std::string dat = folder + "/table.dat";
        const double mjd0 = number(d.keywords, "MJD0", dat);
        const double days = number(d.keywords, "dMJD", dat);
        astro::jpl::Coefficients co;
        const double denum = number(d.keywords, "DENUM", dat);
        // Written as a negation so that NaN is refused too; the range also makes the cast to int
        // below well defined.
        if (!(denum >= 1 && denum < 100000)) throw Refused{dat + ": DENUM is not an ephemeris's number"};
        co.number = static_cast<int>(denum);
        co.au_km = number(d.keywords, "AU", dat);
        co.earth_over_moon = number(d.keywords, "EMRAT", dat);
        co.record_days = days;
        // The first record starts one step after MJD0. With MJD0 50000 and dMJD 32 this gives
        // 2400000.5 + 50032 = 2450032.5.
        co.first_jd = 2400000.5 + mjd0 + days;
        if (d.rows == 0) throw Refused{dat + ": no rows"};
        // Whole days keep the dates computed for the rows exact in a double, which the plain
        // comparison in the row loop depends on.
        if (!(days >= 1.0 && days <= 256.0) || std::floor(days) != days || std::floor(mjd0) != mjd0) {
            throw Refused{dat + ": MJD0 and dMJD are not whole days"};
        }
        if (number(d.x_keywords, "Rows", dat) != 3 || number(d.x_keywords, "Columns", dat) != series) {
            throw Refused{dat + ": column x's Description is not 3 rows of 13 series"};
        }
        // Looked up directly because number refuses a keyword that holds an array.
        const auto description = d.x_keywords.find("Description");
        if (description == d.x_keywords.end() || description->second.array.size() != 3 * series) {
            throw Refused{dat + ": column x has no Description of 3 x 13 numbers"};
        }
        const std::vector<double>& layout = description->second.array;
        for (double v : layout) {
            // The bounds come before the casts to int, and the negated test catches NaN.
            if (!(v >= 0 && v <= 1e6)) throw Refused{dat + ": column x's Description holds " + std::to_string(v)};
        }
        // The 39 numbers are three runs of 13, one run for each row of the Description. Series 2
        // therefore takes elements 2, 15 and 28, and a first number of 3 becomes index 0.
        for (int s = 0; s < series; ++s) {
            // The first number counts from 1 with JPL's two dates ahead of the series, which
            // the table's rows leave out.
            co.layout[static_cast<std::size_t>(s)] = {static_cast<int>(layout[static_cast<std::size_t>(s)]) - 3,
                                                      static_cast<int>(layout[static_cast<std::size_t>(series + s)]),
                                                      static_cast<int>(layout[static_cast<std::size_t>(2 * series + s)])};
        }

        // Holds exactly d.rows entries, as cells_of requires the buckets to cover the table's
        // rows, so the loop below may index it by r.
        const Cells cells = cells_of(folder, d);
        const std::string path = folder + "/table.f0i";
        const std::optional<std::string> bytes = file_bytes(path);
        if (!bytes) throw Refused{path + ": cannot be read"};
        Cursor c(*bytes, d.big_endian, path);
        const std::uint32_t version = c.u32();
        if (version > 1) c.fail("an array file of a version this reader does not know");
        if (c.u64() != c.size()) c.fail("not the length it says (cut short?)");
        for (std::uint32_t r = 0; r < d.rows; ++r) {
            // Row r starts where the previous ends: its first day is MJD0 + (r + 1) dMJD.
            if (cells.mjd[r] != mjd0 + days * (r + 1.0)) {
                throw Refused{dat + ": row " + std::to_string(r) + " is of MJD " +
                              std::to_string(cells.mjd[r]) + ", not the record that follows the last"};
            }
            c.seek(cells.x[r]);
            if (version > 0) c.u32();  // the reference count
            if (c.u32() != 1) c.fail("row " + std::to_string(r) + "'s array is not of one axis");
            const std::int32_t n = c.i32();
            // The first row sets the record length for all. Its size times the row count is
            // compared with the file before the reserve, so a corrupt length cannot ask for more
            // memory than the file could fill.
            if (r == 0) {
                if (n < 3 || n > 100000) c.fail("arrays of " + std::to_string(n) + " numbers");
                if (std::uint64_t{d.rows} * static_cast<std::uint64_t>(n) * 8 > c.size()) {
                    c.fail("shorter than its rows' arrays");
                }
                co.record_size = n;
                co.records.reserve(static_cast<std::size_t>(n) * d.rows);
            } else if (n != co.record_size) {
                c.fail("row " + std::to_string(r) + "'s array is not of the first's length");
            }
            c.doubles(static_cast<std::size_t>(n), co.records);
        }
        astro::jpl::Made made = astro::jpl::Ephemeris::make(std::move(co));
        // The messages of make get the folder in front, as the refusals above already carry a
        // path.
        if (!made.ephemeris) made.error = folder + ": " + made.error;
        return made;
    } catch (const Refused& refused) {
        return {nullptr, refused.why};
    }
}

}  // namespace ephemeris
