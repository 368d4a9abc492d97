#pragma once

namespace Rx::detail {

// Runs `first`, then `then` whether or not `first` threw; an error of `first` travels on afterwards.
template <typename First, typename Then>
void ThenAlways(First&& first, Then&& then) {
  try {
    first();
  } catch (...) {
    then();
    throw;
  }
  then();
}

}  // namespace Rx::detail
