/* bench/baseline.h - the table of the method written straight in C, with printf: the
 * yardstick the table program is timed against. */
#ifndef ORBEPH_BENCH_BASELINE_H
#define ORBEPH_BENCH_BASELINE_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct baseline_body {
    int comet;                 /* 1: perihelion_jd and period_years; 0: the epoch values */
    double perihelion_jd;      /* JD */
    double period_years;       /* years */
    double epoch_jd;           /* JD */
    double epoch_mean_anomaly; /* degrees */
    double mean_daily_motion;  /* degrees per day (an asteroid's) */
    double a, e;               /* AU, dimensionless */
    double peri, node, incl;   /* degrees */
};

/* Writes the lines of the table (start_jd by step_days, repetitions as orbtab counts them)
 * to out with printf "%14.7f %7.3f %7.3f %10.4f %10.4f\r\n"; returns the number of lines. */
long baseline_table(FILE* out, const struct baseline_body* body, double start_jd,
                    double step_days, int repetitions);

#ifdef __cplusplus
}
#endif

#endif
