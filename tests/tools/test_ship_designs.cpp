// Every ship type the data set writes has a look; a type without one stops the generator, naming it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/world/ShipTypes.h"
#include "tools/datagen/art/ShipDesigns.h"

namespace {
using namespace ship_type;

// An empty design is a valid answer, not a missing look: DesignFor returns normally for a rocket,
// with no parts, while a type without a look makes it throw.
TEST(ShipDesigns, PlayersDronesEnemiesAndBossesHaveALookAndRocketsAnEmptyPicture) {
  struct Case {
    int type;
    bool drawn;  // parts of its own, or the empty picture of a rocket
  };
  for (const Case& c : {Case{kPlayer1Base, true}, Case{kPlayer1Transformation, true}, Case{kPlayer1Forms[2][2], true},
                        Case{kPlayer2Base, true}, Case{kPlayer2Respawn, true}, Case{kPlayer2LastUpgrade, true},
                        Case{kDroneA1, true}, Case{kDroneB2, true}, Case{kScout, true}, Case{kPebble, true},
                        Case{kCruiser.last, true}, Case{kWarden, true}, Case{kFlagship.last, true},
                        Case{kRocket, false}, Case{kFastRocket, false}, Case{kHeavyRocket, false}}) {
    // Adds the type number to a failed check's message, since all cases run through the same line.
    SCOPED_TRACE(c.type);
    const datagen::ShipDesign design = datagen::DesignFor(c.type);
    EXPECT_EQ(!design.parts.empty(), c.drawn);
  }
}

TEST(ShipDesigns, ATypeWithoutALookIsAnErrorNamingIt) {
  for (int type : {-1, 44, 99}) {
    try {
      datagen::DesignFor(type);
      ADD_FAILURE() << "type " << type << " drew";
    } catch (const std::runtime_error& e) {
      // The space after the number is part of the search, so a message about type 440 would not
      // pass for type 44.
      EXPECT_NE(std::string(e.what()).find("ship type " + std::to_string(type) + " "), std::string::npos) << e.what();
    }
  }
}

TEST(ShipDesigns, PlayerShipsAndDronesFaceRightEverythingElseLeft) {
  for (int type : {kPlayer1Base, kPlayer1Respawn, kPlayer1LastUpgrade, kPlayer2Base, kPlayer2FirstUpgrade, kDroneA1,
                   kDroneB2}) {
    EXPECT_FALSE(datagen::FacesLeft(type)) << type;
  }
  // The last two are the neighbours of player 2's range, one below its base and one above its last
  // upgrade, which pins both ends.
  for (int type : {kScout, kFighter, kRocket, kWarden, kPlayer2Base - 1, kPlayer2LastUpgrade + 1}) {
    EXPECT_TRUE(datagen::FacesLeft(type)) << type;
  }
}
}  // namespace
