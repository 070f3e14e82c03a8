// Classifier: the shipped $P point-cloud matcher, finding which template a stroke is closest to.
// Gives exactly the reference's answer (ReferenceClassifier.h) while pruning most of the work.
#pragma once

#include <limits>
#include <span>
#include <string>

#include "engine/gesture/Template.h"

namespace engine::gesture {

/// What a stroke was recognised as. ClassName is "No match" with Score 0 when there is nothing to name.
struct Result {
  std::string ClassName;
  float Score = 0.0f;  ///< in [0, 1]; 1 is a perfect match
};

/// The closest template: its index in the array and its greedy cloud-match distance (sum of weighted
/// squared distances). Index is -1, Distance +inf, when the array is empty.
struct Match {
  int Index = -1;
  float Distance = std::numeric_limits<float>::infinity();
};

inline constexpr const char* NoMatchName = "No match";

/// Score of a cloud distance: max(1 - d / 2, 0). A score above 0.9 means a distance below 0.2.
float ScoreFromDistance(float distance);

/// The template with the smallest greedy cloud-match distance; the earliest one wins ties.
/// Allocation-free; cost grows linearly with the number of templates.
Match FindBestMatch(const Template& candidate, std::span<const Template> templates);

/// Names the candidate: the best template's name and score, or "No match" with score 0 when there are
/// no templates, the best one has an empty name, or the candidate IsDegenerate().
Result Classify(const Template& candidate, std::span<const Template> templates);

}  // namespace engine::gesture
