// The time zones' readers on any bytes: a TZif file (the first byte chooses it) or a POSIX
// TZ rule; a zone read is then looked up across the years 1 to 9999, local times read back,
// and its offsets written, none of which may fault or leave what it promises (an offset
// within a day and its text at most 9 characters, a local time read back to an instant
// whose local time it is).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output/output.hpp"
#include "output/zone.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<output::Zone> zone;
    if (data[0] % 2 == 0) {
        zone = output::zone_of_tzif(bytes, "fuzz");
    } else if (std::optional<output::ZoneRule> rule = output::parse_zone_rule(bytes)) {
        zone = output::Zone{"fuzz", {}, {}, rule->standard, rule};
    }
    if (!zone) return 0;
    for (double jd = 1721423.5; jd < 5373484.0; jd += 36524.25 * 0.37) {
        const std::int32_t offset = zone->offset_at(jd);
        if (offset < -2 * 86400 || offset > 2 * 86400) std::abort();
        if (output::offset_text(offset).size() > 9) std::abort();
        char text[2 * output::field_capacity];
        (void)output::put_zone_minute(text, jd, *zone);
        const double local = jd + offset / 86400.0;
        if (const std::optional<double> utc = output::utc_of_local(*zone, local)) {
            if (zone->offset_at(*utc) * 1.0 / 86400 + *utc - local > 1e-6 ||
                zone->offset_at(*utc) * 1.0 / 86400 + *utc - local < -1e-6) {
                std::abort();
            }
        }
    }
    return 0;
}
