# track.gp - a picture of an orbtab table: the body's track on the sky above, its distances
# from the Earth and from the Sun below, in one PNG.
#
#   gnuplot -e "in='orbtab1.rez'; out='track.png'" track.gp
#
# in and out default to orbtab1.rez and track.png in the current directory; name, when
# given, names the body in the heading (-e "name='1 Ceres'").
#
# The table has five whitespace-separated columns per line: Julian day (UT), right
# ascension (hours), declination (degrees), distance from the Earth (AU), distance from the
# Sun (AU); lines end in CR LF, which gnuplot reads as blank space.

if (!exists("in")) in = 'orbtab1.rez'
if (!exists("out")) out = 'track.png'
if (!exists("name")) name = ''

# --- Dates ---------------------------------------------------------------------------------

# Julian day of 1970 January 1.0, where gnuplot's clock starts, and seconds in a day.
jd_unix_epoch = 2440587.5
seconds_per_day = 86400.0
# gnuplot's calendar is the Gregorian one, while the table counts days in the Julian
# calendar before 1582 October 15 (JD 2299160.5): earlier days are labelled by JD alone.
jd_gregorian = 2299160.5

date_of(jd, format) = strftime(format, (jd - jd_unix_epoch) * seconds_per_day)
label_of(jd) = (jd >= jd_gregorian) ? \
    sprintf("%s\nJD %.2f", date_of(jd, "%Y-%m-%d %H:%M UT"), jd) : sprintf("JD %.2f", jd)

# --- Right ascension without the jump at 0 h -----------------------------------------------

# A track that crosses 0 h would jump across the whole chart between 0 h and 24 h. Each
# right ascension is moved by whole turns so that it lies within 12 h of the one before (the
# body never moves 12 h between two lines of a table); the axis labels take the hours back
# into 0..24. The running offset is state, reset before every pass over the file.
hours_per_turn = 24.0
half_turn = 12.0
unwrap_reset(dummy_arg) = (ra_started = 0, ra_offset = 0.0, ra_previous = 0.0, 0)
turns_between(ra, previous) = (ra - previous > half_turn) ? -hours_per_turn : \
                              (ra - previous < -half_turn) ? hours_per_turn : 0.0
unwrap(ra) = (ra_offset = ra_offset + (ra_started ? turns_between(ra + ra_offset, ra_previous) : 0.0), \
              ra_started = 1, ra_previous = ra + ra_offset)

# --- A first pass: the extent of the table and its first and last places ------------------

stats in using 1 nooutput name "JD"
if (!exists("JD_records")) {
    print sprintf("track.gp: %s holds no table lines", in)
    exit status 1
}
lines = JD_records

# Rows are taken in table order: the first row is the start of the track, the last one its
# end (with a negative step the Julian days decrease along the table).
dummy = unwrap_reset(0)
stats in using (ra_u = unwrap($2), \
                ($0 == 0 ? (ra_start = ra_u, dec_start = $3, jd_start = $1) : 0), \
                ($0 == 1 ? (jd_second = $1) : 0), \
                ra_end = ra_u, dec_end = $3, jd_end = $1, ra_u) nooutput name "RA"
stats in using 3 nooutput name "DEC"
stats in using 4 nooutput name "EARTH"
stats in using 5 nooutput name "SUN"

# About 40 dots along the track, so that their spacing shows how fast the body moves
# without hiding the line under them.
dots = 40
point_interval = (lines > dots) ? int(ceil(lines / (dots + 0.0))) : 1

# --- Output ----------------------------------------------------------------------------------

set terminal pngcairo size 1000,1100 enhanced font "DejaVu Sans,11"
set output out
set encoding utf8

heading = (name ne '' ? name . ' — ' : '') . \
          sprintf("%d place%s", lines, lines == 1 ? '' : 's')
if (jd_start >= jd_gregorian && jd_end >= jd_gregorian) {
    first_day = date_of(jd_start, "%Y-%m-%d")
    last_day = date_of(jd_end, "%Y-%m-%d")
    heading = heading . ", " . first_day . (last_day ne first_day ? " to " . last_day : "")
}

set multiplot title heading font ",14"

# --- Top panel: the track on the sky --------------------------------------------------------

set lmargin at screen 0.11
set rmargin at screen 0.95
set tmargin at screen 0.93
set bmargin at screen 0.44

# A little room around the track for the marks and their labels; a table of one place (or
# of a body standing still) gets a fixed box instead of an empty range.
ra_span = RA_max - RA_min
dec_span = DEC_max - DEC_min
ra_pad = (ra_span > 0) ? 0.10 * ra_span : 0.1
dec_pad = (dec_span > 0) ? 0.15 * dec_span : 1.0
ra_low = RA_min - ra_pad
ra_high = RA_max + ra_pad
# Sky charts have east on the left: right ascension grows to the left.
set xrange [ra_high : ra_low]
set yrange [DEC_min - dec_pad : DEC_max + dec_pad]

# Right ascension ticks at a round number of hours or minutes, written as "14h" or
# "14h20m" and taken back into 0..24 h.
ra_width = ra_high - ra_low
ra_step = (ra_width > 16) ? 2.0 : (ra_width > 8) ? 1.0 : (ra_width > 4) ? 0.5 : \
          (ra_width > 2) ? 0.25 : (ra_width > 1) ? 1.0/6 : (ra_width > 0.5) ? 1.0/12 : \
          (ra_width > 0.2) ? 1.0/30 : 1.0/60
minutes_in_turn(ra) = int(floor((ra - hours_per_turn * floor(ra / hours_per_turn)) * 60 + 0.5)) \
                      % int(hours_per_turn * 60)
ra_text(ra) = (minutes_in_turn(ra) % 60 == 0) ? \
    sprintf("%dh", minutes_in_turn(ra) / 60) : \
    sprintf("%dh%02dm", minutes_in_turn(ra) / 60, minutes_in_turn(ra) % 60)
set xtics ()
tick_first = ra_step * ceil(ra_low / ra_step)
ticks = int(floor((ra_high - tick_first) / ra_step + 1e-9))
do for [k = 0:ticks] {
    set xtics add (ra_text(tick_first + k * ra_step) tick_first + k * ra_step)
}
set format y "%g°"
set xlabel "right ascension  (increasing to the left, as on a sky chart)"
set ylabel "declination"
set grid xtics ytics lc rgb "#d8d8d8" lw 1
set key off

# The first place: a green dot; the last: a red square; each with its date, written on the
# side of the mark that faces the middle of the chart so that it stays inside the frame.
from_left(ra) = (ra_high - ra) / (ra_high - ra_low)
from_bottom(dec) = (dec - (DEC_min - dec_pad)) / (dec_span + 2 * dec_pad)
set label 1 label_of(jd_start) at first ra_start, dec_start front font ",10" \
    point pt 7 ps 2.0 lc rgb "#2a9d3a"
set label 2 label_of(jd_end) at first ra_end, dec_end front font ",10" \
    point pt 5 ps 1.8 lc rgb "#c0392b"
do for [mark = 1:2] {
    ra_mark = (mark == 1) ? ra_start : ra_end
    dec_mark = (mark == 1) ? dec_start : dec_end
    dx = (from_left(ra_mark) > 0.6) ? -1.5 : 1.5
    dy = (from_bottom(dec_mark) > 0.7) ? -1.4 : 1.4
    if (dx < 0) {
        set label mark right offset dx, dy
    } else {
        set label mark left offset dx, dy
    }
}

if (lines > 1) {
    step_days = jd_second - jd_start
    set label 3 sprintf("dots every %g days", abs(step_days * point_interval)) \
        at graph 0.01, graph 0.03 left font ",9" tc rgb "#555555"
}

dummy = unwrap_reset(0)
plot in using (unwrap($2)):3 with linespoints lw 2 lc rgb "#1f5fa8" pt 7 ps 0.5 \
    pointinterval point_interval

unset label

# --- Bottom panel: the two distances against the Julian day -------------------------------

set tmargin at screen 0.35
set bmargin at screen 0.07

if (JD_min < JD_max) {
    set xrange [JD_min : JD_max]
} else {
    set xrange [JD_min - 1 : JD_max + 1]
}
distance_low = (EARTH_min < SUN_min) ? EARTH_min : SUN_min
distance_high = (EARTH_max > SUN_max) ? EARTH_max : SUN_max
distance_pad = (distance_high > distance_low) ? 0.08 * (distance_high - distance_low) : 0.1
set yrange [distance_low - distance_pad : distance_high + distance_pad]
set xtics auto
set format x "%.10g"
set format y "%.2f"
set xlabel "Julian day (UT)"
# Calendar dates above the panel, on an axis tied to the Julian days.
if (JD_min >= jd_gregorian) {
    set link x2 via (x - jd_unix_epoch) * seconds_per_day \
        inverse x / seconds_per_day + jd_unix_epoch
    set x2tics
    set format x2 "%Y-%m-%d" timedate
}
set ylabel "distance (AU)"
set key top center horizontal box opaque
set grid xtics ytics

plot in using 1:4 with linespoints lw 2.5 lc rgb "#1f5fa8" pt 7 ps 0.5 \
         pointinterval point_interval title "Earth to body", \
     '' using 1:5 with linespoints lw 2.5 lc rgb "#e08a1e" pt 7 ps 0.5 \
         pointinterval point_interval title "Sun to body"

unset multiplot
set output
