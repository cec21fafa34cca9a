#include "astro/astro.hpp"
