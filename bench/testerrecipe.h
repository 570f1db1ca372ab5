#pragma once
// Reads the recipe of the tester's standard copy off a tester window.

#include "testercopy.h"

namespace kelvo {
class Form1;
}

namespace kelvo::bench {

Recipe RecipeOf(const Form1& form);

}  // namespace kelvo::bench
