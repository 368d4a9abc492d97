#pragma once

// Maybe with every group of operations on it.
#include "src/utils/maybe/maybe.h"
#include "src/utils/maybe/maybe_boolean.h"
#include "src/utils/maybe/maybe_compositions.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_dictionary.h"
#include "src/utils/maybe/maybe_enumerable.h"
#include "src/utils/maybe/maybe_functional_wrappers.h"
#include "src/utils/maybe/maybe_linq.h"
#include "src/utils/maybe/maybe_returns.h"
#include "src/utils/maybe/maybe_side_effects.h"
#include "src/utils/maybe/maybe_something_nothing_helpers.h"
