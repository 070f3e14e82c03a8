// ReferenceClassifier: the $P greedy cloud match written as plainly as it reads, with no shortcuts.
// The yardstick the shipped Classifier is held to, bit for bit; slow, so for tests and benchmarks.
#pragma once

#include <span>

#include "engine/gesture/Classifier.h"
#include "engine/gesture/Template.h"

namespace engine::gesture {

/// Same contract as FindBestMatch.
Match FindBestMatchReference(const Template& candidate, std::span<const Template> templates);

/// Same contract as Classify.
Result ClassifyReference(const Template& candidate, std::span<const Template> templates);

}  // namespace engine::gesture
