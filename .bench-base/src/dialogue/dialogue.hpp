// dialogue/dialogue.hpp - the questions orbeph and orbtab both ask: the title key, the kind
// of body, its elements and the computing date. The answers become the astronomical
// library's body; the programs own the values.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "astro/astro.hpp"
#include "console/console.hpp"

namespace dialogue {

// A computing instant as typed, in universal time.
struct ComputingDate {
    std::int16_t year = 0;
    std::int16_t month = 0;
    double day = 0;  // day of the month, decimals add to the time of day
    std::int16_t hour = 0;
    std::int16_t minute = 0;
};

// Julian day (UT) of the computing instant.
double computing_jd(const ComputingDate& date);

// Whether every figure of a place is a finite number. Absurd but well-formed answers (an
// angle of 1e308 degrees, a day of 1e183, a step of 1e300) overflow the computation; such an
// answer is refused with text::not_computable and its question asked again, so that the
// programs never write nan or inf.
bool finite(const astro::Ephemeris& place);

// The questions, asked on the screen and answered from the reader. A malformed number
// gives the failure malformed_number and the end of the input end_of_input, naming the
// question; a screen that cannot be written gives write_failed. The first failure ends the
// dialogue: nothing more is asked.
class Questions {
public:
    Questions(console::ByteSource& in, console::Screen& screen) : reader_(in), screen_(screen) {}

    // Clears the screen, writes the title lines and reads the single key. False for Esc.
    console::Result<bool> title(std::span<const std::string_view> lines);
    // Clears the screen and asks the kind, then the comet's or the asteroid's elements.
    console::Result<astro::Body> body();
    // The five computing-date questions.
    console::Result<ComputingDate> computing_date();

    console::Result<std::int16_t> whole(std::string_view prompt);
    console::Result<double> real(std::string_view prompt);
    console::Result<char> letter(std::string_view prompt);

private:
    // A real answer that must satisfy `accept`; otherwise `refusal` is written and the same
    // question is asked again.
    console::Result<double> real_within(std::string_view prompt, bool (*accept)(double),
                                        std::string_view refusal);
    // Year, month and day of a date at 0 h, as a Julian day.
    console::Result<double> date_at_0h(std::string_view year_prompt);
    console::Result<astro::Orbit> shape();
    // real_within (or real, without `accept`), and then the answer refused with
    // text::not_computable and asked again while `computable` says no.
    console::Result<double> real_computable(std::string_view prompt, bool (*accept)(double),
                                            std::string_view refusal,
                                            const std::function<bool(double)>& computable);
    // The prompt on the screen, flushed before the answer is read.
    console::Failed ask(std::string_view prompt);

    console::Reader reader_;
    console::Screen& screen_;
};

// The texts both programs show, each in one place.
namespace text {

inline constexpr std::string_view title =
    "     ACEST PROGRAM CALCULEAZA EFEMERIDA UNUI ASTEROID SAU A UNEI COMETE ";
inline constexpr std::string_view press = "                                Apasati :";
inline constexpr std::string_view enter_to_continue =
    "                       <Enter> pentru continuare";
inline constexpr std::string_view esc_to_leave = "                           <Esc> pentru iesire";

inline constexpr std::string_view kind = "TIPUL OBIECTULUI : ASTEROID sau COMETA ? (<A>,<C>) ";

inline constexpr std::string_view perihelion_year =
    "                     EPOCA TRECERII LA PERIHELIU :   AN = ";
inline constexpr std::string_view element_month =
    "                                                   LUNA = ";
inline constexpr std::string_view element_day =
    "                                       ZIUA CU ZECIMALE = ";
inline constexpr std::string_view period =
    "                PERIOADA DE REVOLUTIE (ANI CU ZECIMALE) = ";
inline constexpr std::string_view semi_major_axis =
    "                SEMIAXA MARE A ORBITEI (UA CU ZECIMALE) = ";
inline constexpr std::string_view eccentricity =
    "                      EXCENTRICITATEA ORBITEI ELIPTICE  = ";
inline constexpr std::string_view arg_perihelion =
    "            ARGUMENTUL PERIHELIULUI (GRADE CU ZECIMALE) = ";
inline constexpr std::string_view ascending_node =
    "     LONGITUDINEA NODULUI ASCENDENT (GRADE CU ZECIMALE) = ";
inline constexpr std::string_view inclination =
    "    INCLINAREA ORBITEI PE ECLIPTICA (GRADE CU ZECIMALE) = ";
inline constexpr std::string_view mean_daily_motion =
    "              MISCAREA MEDIE DIURNA (GRADE CU ZECIMALE) = ";
inline constexpr std::string_view epoch_year =
    "                                    EPOCA MIJLOCIE : AN = ";
inline constexpr std::string_view epoch_mean_anomaly =
    "                  ANOMALIA MIJLOCIE (GRADE CU ZECIMALE) = ";

inline constexpr std::string_view computing_year = "           DATA DE CALCUL : ANUL = ";
inline constexpr std::string_view computing_month = "                            LUNA = ";
inline constexpr std::string_view computing_day = "                            ZIUA = ";
inline constexpr std::string_view computing_hour = "            TIMP UNIVERSAL:  ORA = ";
inline constexpr std::string_view computing_minute = "                         MINUTUL = ";

// Refusals of elements the method cannot use, each followed by the same question again.
inline constexpr std::string_view bad_eccentricity =
    "VALOARE INADMISIBILA : EXCENTRICITATEA TREBUIE SA FIE INTRE 0 SI 1 (0 <= E < 1)";
inline constexpr std::string_view bad_semi_major_axis =
    "VALOARE INADMISIBILA : SEMIAXA MARE TREBUIE SA FIE MAI MARE DECAT 0 (A > 0)";
inline constexpr std::string_view bad_period =
    "VALOARE INADMISIBILA : PERIOADA TREBUIE SA FIE MAI MARE DECAT 0 (P > 0)";
inline constexpr std::string_view bad_mean_daily_motion =
    "VALOARE INADMISIBILA : MISCAREA MEDIE DIURNA TREBUIE SA FIE MAI MARE DECAT 0 (N > 0)";
// An answer with which the place would not be a finite number.
inline constexpr std::string_view not_computable =
    "VALOARE INADMISIBILA : PREA MARE PENTRU CALCUL";

}  // namespace text

}  // namespace dialogue
