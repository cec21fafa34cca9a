// cli/run.hpp - the parts of the command line's runs, each in its own header so that each
// can be called alone; this header only gathers them:
//   cli/read.hpp         an element file's lines read in blocks, the bodies asked for chosen
//   cli/places.hpp       the places computed in blocks, in the request's model
//   cli/lay.hpp          how a body's lines are laid out
//   cli/destination.hpp  where the text goes, and what its failure says
//   cli/problems.hpp     what a run tells at its end with its status
//   cli/stream.hpp       the one stream of the file through a run: read, computed, taken
// The runs over them: cli/run.cpp (the table and the places), cli/tonight.cpp (the night's
// list).
#pragma once

#include "cli/destination.hpp"
#include "cli/lay.hpp"
#include "cli/places.hpp"
#include "cli/problems.hpp"
#include "cli/read.hpp"
#include "cli/stream.hpp"
