// A level named for one visit (the browser's ?level=N) over the saved game: played, never written
// over the player's progress, and progress made on the visit kept.
#include "engine/services/MemoryPreferences.h"
#include "engine/services/VisitPreferences.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VisitPreferences, TheVisitsLevelIsPlayedAndTheSavedLevelOnlyRises) {
  auto store = std::make_unique<MemoryPreferences>();
  store->SetInt("LEVEL", 25);
  store->SetInt("SOUND", 1);
  MemoryPreferences* saved = store.get();
  VisitPreferences visit(std::move(store), "LEVEL", 0);

  EXPECT_EQ(visit.GetInt("LEVEL"), 0) << "the link's level is the one played";
  EXPECT_EQ(saved->GetInt("LEVEL"), 25) << "and the saved game does not hear of it";
  visit.SetInt("LEVEL", 1);  // the visit's first win
  EXPECT_EQ(visit.GetInt("LEVEL"), 1);
  EXPECT_EQ(saved->GetInt("LEVEL"), 25) << "a lower level never reaches the saved game";
  visit.SetInt("LEVEL", 26);  // won past the saved level on the visit
  EXPECT_EQ(saved->GetInt("LEVEL"), 26);

  visit.SetInt("SOUND", 0);
  EXPECT_EQ(saved->GetInt("SOUND"), 0) << "other keys are the saved game's own";

  VisitPreferences fresh(std::make_unique<MemoryPreferences>(), "LEVEL", 3);
  fresh.SetInt("LEVEL", 3);
  EXPECT_EQ(fresh.Store().GetInt("LEVEL", -1), 3) << "a first save on a fresh browser is kept";
}

}  // namespace
}  // namespace engine
