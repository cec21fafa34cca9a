# track.gp - a picture of an orbtab table: the body's track on the sky above, with dates
# marked along it, its distances from the Earth and from the Sun below, in one PNG.
#
#   gnuplot -e "in='orbtab1.rez'; out='track.png'" track.gp
#   gnuplot -e "in='ceres.csv'; out='ceres.png'" track.gp
#
# in and out default to orbtab1.rez and track.png in the current directory; name, when
# given, names the body in the heading (-e "name='1 Ceres'").
#
# Two kinds of table are read:
# - a results file: five whitespace-separated columns per line, Julian day (UT), right
#   ascension (hours), declination (degrees), distance from the Earth (AU), distance from the
#   Sun (AU); no header; lines end in CR LF, which gnuplot reads as blank space;
# - a CSV table, as `orbtab --elements FILE --format csv` writes it: a header row
#   object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag
#   then one row per place. It is recognised by a name ending in .csv or by a first line
#   starting with "object,". An object name in quotes may hold commas; one holding a double
#   quote of its own ("" inside the quotes) is not read.
#   The picture shows one body: the one named by object (-e "object='4 Vesta'"), else the
#   body of the first row. Its name heads the picture unless name is given.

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

# Labels give the time to the minute: the seconds are rounded to the nearest minute first,
# or 0.3 day after midnight, not exact in binary, would read 07:11.
seconds_per_minute = 60.0
date_of(jd, format) = strftime(format, seconds_per_minute * \
    floor((jd - jd_unix_epoch) * seconds_per_day / seconds_per_minute + 0.5))
label_of(jd) = (jd >= jd_gregorian) ? \
    sprintf("%s\nJD %.2f", date_of(jd, "%Y-%m-%d %H:%M UT"), jd) : sprintf("JD %.2f", jd)
# The shorter label of a date along the track: the day alone when the place is for 0 h UT.
at_midnight(jd) = abs((jd - 0.5) - floor(jd - 0.5 + 1e-6)) < 1e-6
short_label_of(jd) = (jd < jd_gregorian) ? sprintf("JD %.2f", jd) : \
    at_midnight(jd) ? date_of(jd, "%Y-%m-%d") : date_of(jd, "%Y-%m-%d %H:%M")

# --- Reading the table ---------------------------------------------------------------------

# Either kind of table is copied into the datablock $track, five columns as in a results
# file (Julian day, right ascension, declination, the two distances), rows in table order;
# everything after this section reads $track alone.
ends_with(text, tail) = strlen(text) >= strlen(tail) && \
                        text[strlen(text) - strlen(tail) + 1:] eq tail
first_word = ''
stats in using (first_word = strcol(1), 0) every ::0::0 nooutput
if (!exists("STATS_records")) {
    print sprintf("track.gp: no table to read in %s", in)
    exit status 1
}
is_csv = ends_with(in, '.csv') || ends_with(in, '.CSV') || first_word[1:7] eq 'object,'

# A CSV row is read twice. Split at its commas, it gives the numbers: gnuplot keeps a quoted
# field whole while it counts the columns. Its first field as a string, though, gnuplot cuts
# at the first comma even inside quotes, so the object is read from a second pass that
# splits at tabs, which these tables do not hold: there a quoted name comes back whole, out
# of its quotes, and an unquoted one as the whole row, the name before its first comma.
commas(text) = (strstrt(text, ",") == 0) ? 0 : 1 + commas(text[strstrt(text, ",") + 1:])
csv_columns = 12
body_of(field) = (commas(field) >= csv_columns - 1) ? field[1:strstrt(field, ",") - 1] : field

if (is_csv) {
    set datafile columnheaders
    set datafile separator comma
    csv_rows = 0
    stats in using (csv_rows = csv_rows + 1, 0) nooutput
    if (csv_rows == 0) {
        print sprintf("track.gp: %s holds a header and no places", in)
        exit status 1
    }
    array csv_jd[csv_rows]
    array csv_ra[csv_rows]
    array csv_dec[csv_rows]
    array csv_earth[csv_rows]
    array csv_sun[csv_rows]
    array csv_body[csv_rows]
    row = 0
    stats in using (row = row + 1, csv_jd[row] = $4, csv_ra[row] = $6, csv_dec[row] = $7, \
                    csv_earth[row] = $8, csv_sun[row] = $9, 0) nooutput
    set datafile separator "\t"
    row = 0
    stats in using (row = row + 1, csv_body[row] = body_of(strcol(1)), 0) nooutput
    set datafile separator whitespace
    set datafile nocolumnheaders

    if (!exists("object")) { object = csv_body[1] }
    if (name eq '') { name = object }
    set print $track
    do for [row = 1:csv_rows] {
        if (csv_body[row] eq object && csv_jd[row] == csv_jd[row]) {
            print sprintf("%.7f %.9g %.9g %.9g %.9g", csv_jd[row], csv_ra[row], csv_dec[row], \
                          csv_earth[row], csv_sun[row])
        }
    }
    set print
} else {
    set table $track
    plot in using (sprintf("%.7f %.9g %.9g %.9g %.9g", $1, $2, $3, $4, $5)) with table
    unset table
}
if (|$track| == 0) {
    if (is_csv) {
        print sprintf("track.gp: %s holds no places of %s", in, object)
    } else {
        print sprintf("track.gp: %s holds no table lines", in)
    }
    exit status 1
}

# --- Right ascension without the jump at 0 h -----------------------------------------------

# A track that crosses 0 h would jump across the whole chart between 0 h and 24 h. Each
# right ascension is moved by whole turns so that it lies within 12 h of the one before (the
# body never moves 12 h between two lines of a table); the axis labels take the hours back
# into 0..24. The running offset is state, reset before every pass over the table.
hours_per_turn = 24.0
half_turn = 12.0
unwrap_reset(dummy_arg) = (ra_started = 0, ra_offset = 0.0, ra_previous = 0.0, 0)
turns_between(ra, previous) = (ra - previous > half_turn) ? -hours_per_turn : \
                              (ra - previous < -half_turn) ? hours_per_turn : 0.0
unwrap(ra) = (ra_offset = ra_offset + (ra_started ? turns_between(ra + ra_offset, ra_previous) : 0.0), \
              ra_started = 1, ra_previous = ra + ra_offset)

# --- A first pass: the extent of the table and its first and last places ------------------

stats $track using 1 nooutput name "JD"
lines = JD_records

# Rows are taken in table order: the first row is the start of the track, the last one its
# end (with a negative step the Julian days decrease along the table). The places are kept
# in arrays as well, for laying out the marks along the track.
array track_ra[lines]
array track_dec[lines]
array track_jd[lines]
dummy = unwrap_reset(0)
stats $track using (ra_u = unwrap($2), row = int($0) + 1, \
                    track_ra[row] = ra_u, track_dec[row] = $3, track_jd[row] = $1, \
                    ($0 == 1 ? (jd_second = $1) : 0), ra_u) nooutput name "RA"
jd_start = track_jd[1]
jd_end = track_jd[lines]
stats $track using 3 nooutput name "DEC"
stats $track using 4 nooutput name "EARTH"
stats $track using 5 nooutput name "SUN"

# About 40 dots along the track, so that their spacing shows how fast the body moves
# without hiding the line under them.
dots = 40
point_interval = (lines > dots) ? int(ceil(lines / (dots + 0.0))) : 1

# --- Output ----------------------------------------------------------------------------------

canvas_width = 1000
canvas_height = 1100
set terminal pngcairo size canvas_width, canvas_height enhanced font "DejaVu Sans,11"
set output out
set encoding utf8

heading = (name ne '' ? name . ' — ' : '') . \
          sprintf("%d place%s", lines, lines == 1 ? '' : 's')
if (jd_start >= jd_gregorian && jd_end >= jd_gregorian) {
    first_day = date_of(jd_start, "%Y-%m-%d")
    last_day = date_of(jd_end, "%Y-%m-%d")
    heading = heading . ", " . first_day . (last_day ne first_day ? " to " . last_day : "")
}

# A body's name is printed as it is written: no enhanced-text markup (_ or ^) in it.
set multiplot title heading font ",14" noenhanced

# --- Top panel: the track on the sky --------------------------------------------------------

sky_left = 0.11
sky_right = 0.95
sky_top = 0.93
sky_bottom = 0.44
set lmargin at screen sky_left
set rmargin at screen sky_right
set tmargin at screen sky_top
set bmargin at screen sky_bottom

# The sky at one scale on both axes: right ascension projected about the track's centre
# (ra0, dec0) by the cosine of dec0, so that a degree along the equator's direction there
# is a degree of declination; x is in degrees of the sky from ra0, growing with right
# ascension. Near a pole the cosine is held at 0.05.
degrees_per_hour = 15.0
ra0 = (RA_min + RA_max) / 2
dec0 = (DEC_min + DEC_max) / 2
cos_dec0 = cos(dec0 * pi / 180) > 0.05 ? cos(dec0 * pi / 180) : 0.05
sky_x(ra) = (ra - ra0) * degrees_per_hour * cos_dec0
ra_of_x(x) = ra0 + x / (degrees_per_hour * cos_dec0)

# A little room around the track for the marks and their labels; a table of one place (or
# of a body standing still) gets a fixed box instead of an empty range.
x_span = sky_x(RA_max) - sky_x(RA_min)
dec_span = DEC_max - DEC_min
x_pad = (x_span > 0) ? 0.10 * x_span : 0.1
dec_pad = (dec_span > 0) ? 0.15 * dec_span : 0.1
x_low = sky_x(RA_min) - x_pad
x_high = sky_x(RA_max) + x_pad
dec_low = DEC_min - dec_pad
dec_high = DEC_max + dec_pad
# One scale: the axis with room to spare grows about its middle until pixels per degree
# are the same on both.
sky_width_px = (sky_right - sky_left) * canvas_width
sky_height_px = (sky_top - sky_bottom) * canvas_height
px_per_degree = (sky_width_px / (x_high - x_low) < sky_height_px / (dec_high - dec_low)) ? \
                sky_width_px / (x_high - x_low) : sky_height_px / (dec_high - dec_low)
x_middle = (x_low + x_high) / 2
dec_middle = (dec_low + dec_high) / 2
x_low = x_middle - sky_width_px / px_per_degree / 2
x_high = x_middle + sky_width_px / px_per_degree / 2
dec_low = dec_middle - sky_height_px / px_per_degree / 2
dec_high = dec_middle + sky_height_px / px_per_degree / 2
ra_low = ra_of_x(x_low)
ra_high = ra_of_x(x_high)
# Sky charts have east on the left: right ascension grows to the left.
set xrange [x_high : x_low]
set yrange [dec_low : dec_high]

# Right ascension ticks at a round number of hours or minutes, written as "14h" or
# "14h20m" and taken back into 0..24 h, the step the smallest whose labels stand apart on
# the picture: a label of up to 6 characters (8 pixels each) and a gap of 24 pixels.
tick_room_px = 6 * 8.0 + 24
array ra_steps[11] = [1.0/60, 1.0/30, 1.0/12, 1.0/6, 0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 6.0]
ra_step = ra_steps[11]
do for [k = 11:1:-1] {
    if (ra_steps[k] * degrees_per_hour * cos_dec0 * px_per_degree >= tick_room_px) {
        ra_step = ra_steps[k]
    }
}
minutes_in_turn(ra) = int(floor((ra - hours_per_turn * floor(ra / hours_per_turn)) * 60 + 0.5)) \
                      % int(hours_per_turn * 60)
ra_text(ra) = (minutes_in_turn(ra) % 60 == 0) ? \
    sprintf("%dh", minutes_in_turn(ra) / 60) : \
    sprintf("%dh%02dm", minutes_in_turn(ra) / 60, minutes_in_turn(ra) % 60)
set xtics ()
tick_first = ra_step * ceil(ra_low / ra_step)
ticks = int(floor((ra_high - tick_first) / ra_step + 1e-9))
do for [k = 0:ticks] {
    set xtics add (ra_text(tick_first + k * ra_step) sky_x(tick_first + k * ra_step))
}
# Declination ticks at a round step whose labels stand apart (15 pixels and a gap).
array dec_steps[12] = [1.0/60, 1.0/12, 1.0/6, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0]
dec_step = dec_steps[12]
do for [k = 12:1:-1] {
    if (dec_steps[k] * px_per_degree >= 15 + 20) { dec_step = dec_steps[k] }
}
set ytics dec_step
set format y "%g°"
set xlabel sprintf("right ascension  (increasing to the left, as on a sky chart; one scale, about %s)", \
                  ra_text(ra0))
set ylabel "declination"
set grid xtics ytics lt 1 lc rgb "#d8d8d8" lw 1
set key off

# --- Dates along the track -------------------------------------------------------------------

# The marks and their labels are laid out in chart pixels, measured from the lower left
# corner of the panel.
chart_x(ra) = (x_high - sky_x(ra)) / (x_high - x_low) * sky_width_px
chart_y(dec) = (dec - dec_low) / (dec_high - dec_low) * sky_height_px

track_x(row) = chart_x(track_ra[row])
track_y(row) = chart_y(track_dec[row])

# The line as drawn, thinned to at most about 400 corners for the test of a label against
# it: between rows a long table's line is nearly straight, and the test costs a step per
# corner for each place tried.
line_limit = 400
line_stride = (lines > line_limit) ? int(ceil(lines / (line_limit + 0.0))) : 1
corners = int(ceil((lines - 1) / (line_stride + 0.0))) + 1
array line_x[corners]
array line_y[corners]
do for [k = 1:corners] {
    row = (k < corners) ? 1 + (k - 1) * line_stride : lines
    line_x[k] = track_x(row)
    line_y[k] = track_y(row)
}

# Does a box (left, bottom, right, top) meet segment k of the line? Not when both ends lie
# beyond one edge of the box, nor when the four corners of the box lie on one side of the
# segment's line; otherwise they cross (the separating-axis test of a segment and a box).
side(px, py, k) = (line_x[k + 1] - line_x[k]) * (py - line_y[k]) - \
                  (line_y[k + 1] - line_y[k]) * (px - line_x[k])
beyond(a1, a2, low, high) = (a1 < low && a2 < low) || (a1 > high && a2 > high)
one_side(k, l, b, r, t) = \
    (side(l, b, k) > 0 && side(r, b, k) > 0 && side(l, t, k) > 0 && side(r, t, k) > 0) || \
    (side(l, b, k) < 0 && side(r, b, k) < 0 && side(l, t, k) < 0 && side(r, t, k) < 0)
segment_meets(k, l, b, r, t) = \
    (beyond(line_x[k], line_x[k + 1], l, r) || beyond(line_y[k], line_y[k + 1], b, t)) ? 0 : \
    !one_side(k, l, b, r, t)
line_clearance = 3
line_hits(l, b, r, t) = sum [k = 1:corners - 1] \
    segment_meets(k, l - line_clearance, b - line_clearance, r + line_clearance, t + line_clearance)

# Boxes already taken by labels and mark dots, which a new label must keep clear of.
box_limit = 32
array box_l[box_limit]
array box_b[box_limit]
array box_r[box_limit]
array box_t[box_limit]
boxes = 0
overlap(l1, b1, r1, t1, l2, b2, r2, t2) = l1 < r2 && l2 < r1 && b1 < t2 && b2 < t1
box_clearance = 3
box_hits(l, b, r, t) = sum [j = 1:boxes] \
    overlap(l - box_clearance, b - box_clearance, r + box_clearance, t + box_clearance, \
            box_l[j], box_b[j], box_r[j], box_t[j])
frame_margin = 2
inside_chart(l, b, r, t) = l >= frame_margin && b >= frame_margin && \
                           r <= sky_width_px - frame_margin && t <= sky_height_px - frame_margin
# The shift that brings an extent (low, high) inside 0..limit, or 0 when it is inside.
slide(low, high, limit) = (low < frame_margin) ? frame_margin - low : \
                          (high > limit - frame_margin) ? limit - frame_margin - high : 0

# The size of a label on the picture, from its longest line and its number of lines, for
# the fonts below (DejaVu Sans 10 and 9 points on the cairo terminal): a digit is the
# widest character a date label holds.
longest_line(text) = (strstrt(text, "\n") == 0) ? strlen(text) : \
    (strstrt(text, "\n") - 1 > strlen(text) - strstrt(text, "\n")) ? strstrt(text, "\n") - 1 : \
    strlen(text) - strstrt(text, "\n")
line_count(text) = (strstrt(text, "\n") == 0) ? 1 : 2

# Where a label may go: beside its dot in one of eight directions, the box touching a
# square of half-side `gap` around the dot. A label straight above or below its dot slides
# sideways to stay inside the frame, one straight beside it up or down, so that a mark
# near an edge keeps those places. Each place is scored by what it would cover:
# another label or dot (1000 each), the frame (100), the line (10 a segment); among clear
# places, the one most nearly square to the track is taken (less than 1).
array dir_x[8] = [1, 1, 0, -1, -1, -1, 0, 1]
array dir_y[8] = [0, 1, 1, 1, 0, -1, -1, -1]
box_edge(centre, dir, gap, size, low) = (dir > 0) ? centre + gap + (low ? 0 : size) : \
                                        (dir < 0) ? centre - gap - (low ? size : 0) : \
                                        centre + (low ? -size / 2.0 : size / 2.0)

# place_label: given mark_row, mark_text, mark_width, mark_height, mark_gap, sets best_score
# and the box best_l, best_b, best_r, best_t.
place_label = 'row_before = (mark_row > 1) ? mark_row - 1 : mark_row; \
    row_after = (mark_row < lines) ? mark_row + 1 : mark_row; \
    along_x = track_x(row_after) - track_x(row_before); \
    along_y = track_y(row_after) - track_y(row_before); \
    along = sqrt(along_x**2 + along_y**2); \
    best_score = 1e9; \
    do for [d = 1:8] { \
        x0 = track_x(mark_row); y0 = track_y(mark_row); \
        l = box_edge(x0, dir_x[d], mark_gap, mark_width, 1); \
        r = box_edge(x0, dir_x[d], mark_gap, mark_width, 0); \
        b = box_edge(y0, dir_y[d], mark_gap, mark_height, 1); \
        t = box_edge(y0, dir_y[d], mark_gap, mark_height, 0); \
        shift = (dir_x[d] == 0) ? slide(l, r, sky_width_px) : 0; \
        l = l + shift; r = r + shift; \
        shift = (dir_y[d] == 0) ? slide(b, t, sky_height_px) : 0; \
        b = b + shift; t = t + shift; \
        slant = (along > 0) ? abs(dir_x[d] * along_x + dir_y[d] * along_y) / \
                              (along * sqrt(dir_x[d]**2 + dir_y[d]**2)) : 0; \
        score = 1000 * box_hits(l, b, r, t) + (inside_chart(l, b, r, t) ? 0 : 100) + \
                10 * line_hits(l, b, r, t) + 0.9 * slant; \
        if (score < best_score) { \
            best_score = score; best_l = l; best_b = b; best_r = r; best_t = t \
        } \
    }'
take_box(l, b, r, t) = (boxes = boxes + 1, box_l[boxes] = l, box_b[boxes] = b, \
                        box_r[boxes] = r, box_t[boxes] = t, boxes)
take_dot(row, half) = take_box(track_x(row) - half, track_y(row) - half, \
                               track_x(row) + half, track_y(row) + half)

char_width_10 = 8.0
line_height_10 = 15.0
char_width_9 = 7.2
line_height_9 = 13.5

if (lines > 1) {
    step_days = jd_second - jd_start
    dots_text = sprintf("dots every %g days", abs(step_days * point_interval))
    set label 3 dots_text at graph 0.01, graph 0.03 left font ",9" tc rgb "#555555"
    dummy = take_box(0.01 * sky_width_px, 0.03 * sky_height_px - line_height_9 / 2, \
                     0.01 * sky_width_px + strlen(dots_text) * char_width_9, \
                     0.03 * sky_height_px + line_height_9 / 2)
}

# The first place: a green dot; the last: a red square; each with its date and Julian day,
# placed wherever it covers the least.
end_dot_half = 8
dummy = take_dot(1, end_dot_half)
if (lines > 1) { dummy = take_dot(lines, end_dot_half) }
do for [mark = 1:2] {
    if (mark == 1 || lines > 1) {
        mark_row = (mark == 1) ? 1 : lines
        mark_text = label_of(track_jd[mark_row])
        mark_width = longest_line(mark_text) * char_width_10
        mark_height = line_count(mark_text) * line_height_10
        mark_gap = end_dot_half + 4
        @place_label
        dummy = take_box(best_l, best_b, best_r, best_t)
        set label mark mark_text center front font ",10" \
            at graph (best_l + best_r) / 2 / sky_width_px, \
               graph (best_t - line_height_10 / 2) / sky_height_px
    }
}
set label 101 "" at graph track_x(1) / sky_width_px, graph track_y(1) / sky_height_px front \
    point pt 7 ps 2.0 lc rgb "#2a9d3a"
if (lines > 1) {
    set label 102 "" at graph track_x(lines) / sky_width_px, graph track_y(lines) / sky_height_px \
        front point pt 5 ps 1.8 lc rgb "#c0392b"
}

# Between them, dates at an even number of rows apart, about five intervals over the table.
# A date is left out when its dot would crowd one already marked (the body lingering near a
# stationary point) or when no place beside it is clear of the line and the other labels.
mark_intervals = 5
rows_apart = (lines > 2) ? int(ceil((lines - 1) / (mark_intervals + 0.0))) : lines
dot_crowd_px = 30
mid_dot_half = 4
crowded(row) = sum [j = 1:marked] \
    (sqrt((track_x(row) - marked_x[j])**2 + (track_y(row) - marked_y[j])**2) < dot_crowd_px)
array marked_x[box_limit]
array marked_y[box_limit]
marked_x[1] = track_x(1)
marked_y[1] = track_y(1)
marked_x[2] = track_x(lines)
marked_y[2] = track_y(lines)
marked = 2
do for [mark_row = 1 + rows_apart : lines - 1 : rows_apart] {
    if (!crowded(mark_row) && (lines - mark_row) * 2 >= rows_apart && boxes + 2 <= box_limit) {
        mark_text = short_label_of(track_jd[mark_row])
        mark_width = longest_line(mark_text) * char_width_9
        mark_height = line_height_9
        mark_gap = mid_dot_half + 3
        @place_label
        if (best_score < 1) {
            marked = marked + 1
            marked_x[marked] = track_x(mark_row)
            marked_y[marked] = track_y(mark_row)
            dummy = take_box(best_l, best_b, best_r, best_t)
            dummy = take_dot(mark_row, mid_dot_half)
            set label (10 + marked) mark_text center front font ",9" tc rgb "#333333" \
                at graph (best_l + best_r) / 2 / sky_width_px, \
                   graph (best_b + best_t) / 2 / sky_height_px
            set label (110 + marked) "" front point pt 7 ps 0.9 lc rgb "#222222" \
                at graph track_x(mark_row) / sky_width_px, graph track_y(mark_row) / sky_height_px
        }
    }
}

# For a test (-e "report='FILE'"): the scale, the ticks and the labels' boxes as laid out.
if (exists("report")) {
    set print report
    print sprintf("scale %.6f %.9f %.9f %d %d", px_per_degree, ra_step, dec_step, ticks + 1, \
                  int(floor((dec_high - dec_step * ceil(dec_low / dec_step)) / dec_step + 1e-9)) + 1)
    print sprintf("cos_dec0 %.9f", cos_dec0)
    do for [j = 1:boxes] {
        print sprintf("box %.1f %.1f %.1f %.1f", box_l[j], box_b[j], box_r[j], box_t[j])
    }
    set print
}

dummy = unwrap_reset(0)
plot $track using (sky_x(unwrap($2))):3 with linespoints lw 2 lc rgb "#1f5fa8" pt 7 ps 0.5 \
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
set ytics auto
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
# The key below the panel, off the curves.
set key at screen 0.5, 0.005 center bottom horizontal
set grid xtics ytics

plot $track using 1:4 with linespoints lw 2.5 lc rgb "#1f5fa8" pt 7 ps 0.5 \
         pointinterval point_interval title "Earth to body", \
     '' using 1:5 with linespoints lw 2.5 lc rgb "#e08a1e" pt 7 ps 0.5 \
         pointinterval point_interval title "Sun to body"

unset multiplot
set output
