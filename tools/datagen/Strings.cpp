// "Data\zevlin.str": every display text the code asks for by key, one "key^text" line each.
// Texts never hold "//" (it drops the line) nor a bare "^"; "#" starts a new paragraph.
#include "tools/datagen/Strings.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/datagen/Module.h"

namespace {

// One constant table serves two readers. The module's run joins all rows into a single text and
// hands it to Output in one write, while DisplayText looks up one key for other generator code
// that needs a caption. Both read the same array, so a caption painted into a picture agrees with
// the line written for its key. The table is fixed at compile time, so neither reader depends on
// the other having run first.
struct Entry {
  // Must be unique and not null. With a duplicate, DisplayText would return the first row's text,
  // while the written file would carry both lines.
  const char* key;
  // Must stay on one line: a newline inside it would put the rest of the text on a line of its
  // own, without a key.
  const char* text;
};

// The array takes its size from its rows and both readers loop over all of them, so a new text
// needs only a new row. Row order is the order of the lines in the file. Numbered keys don't share
// a starting point: the help pages run from help0 to help17, while intro, outro, clevel and
// load_slot start at 1.
constexpr Entry kStrings[] = {
    // Help pop-ups, by page.
    {"help0", "Enemy down!#A destroyed ship leaves a tumbling wreck behind. Catch it with your gravity beam."},
    {"help1", "Welcome, pilot.#Your guns fire on their own; your ship follows the mouse.#Hold the left button for the gravity beam (Space when the options give you the keyboard)."},
    {"help2", "A bonus capsule!#Fly through it to pick it up before it drifts off the screen."},
    {"help3", "Weapon upgrade.#Your ship moves one step along its first upgrade line: more forward guns."},
    {"help4", "A drone joins you.#Drones orbit your ship, fire with you and soak up hits."},
    {"help5", "A coin!#Shooting a wreck turns it into a coin. Collect coins to spend them in the shop between sectors."},
    {"help6", "Coin collected.#Spend your coins on extra lives, drones and a bigger wreck stack in the shop."},
    {"help7", "Hull upgrade.#Your ship changes form along its second upgrade line: side guns and a sturdier frame."},
    {"help8", "Extra life!#One more ship in reserve, up to your current limit."},
    {"help9", "Bullet shield.#For ten seconds enemy bullets bounce off your ship."},
    {"help10", "Full shield.#For three seconds nothing can touch you, not even a ramming enemy."},
    {"help11", "Collision!#Touching an enemy ship drains your energy for every moment of contact."},
    {"help12", "Ship lost.#A new ship flies in while you have lives left. Watch the energy bar."},
    {"help13", "Gravity beam on.#While you hold the fire control the beam pulls in nearby wrecks. Let go to hurl the stack at the enemy."},
    {"help14", "Wreck caught!#Caught wrecks circle your ship as a shield. Release the fire control to throw them."},
    {"help15", "The shop.#Buy extra lives, more drones and room for a bigger wreck stack. Prices depend on the difficulty."},
    {"help16", "Damaged.#Your hull slowly repairs itself over time. Keep out of trouble for a while."},
    {"help17", "Warning: a boss!#Its name and energy bar show at the top of the screen. Bosses take a lot of punishment: keep moving and throw everything you have at it."},
    // The title of the help pop-up.
    {"help_title", "Pilot's briefing"},

    // Intro captions.
    {"intro1", "The year 2391. The Skyvarre colonies sleep under distant suns."},
    {"intro2", "Out of the dark between the stars, the Vhorr swarm returns."},
    {"intro3", "Outpost after outpost falls silent."},
    {"intro4", "The home fleet is scattered across eleven sectors."},
    {"intro5", "Only one prototype is left in the hangar of Skyvarre Station."},
    {"intro6", "A fighter that turns the wrecks of its enemies into weapons."},
    {"intro7", "Its pilot has never flown a real mission."},
    {"intro8", "Until today."},
    {"intro9", "Launch."},

    // Outro captions.
    {"outro1", "The swarm's flagship breaks apart over the last sector."},
    {"outro2", "Its fleet scatters into the dark."},
    {"outro3", "One by one, the outposts call in again."},
    {"outro4", "The colonies wake to a quiet sky."},
    {"outro5", "Nobody knows how long the peace will last."},
    {"outro6", "But the hangar of Skyvarre Station is no longer empty."},
    {"outro7", "The prototype has become a squadron."},
    {"outro8", "And every pilot knows your name."},
    {"outro9", "Thank you for playing Skyvarre."},

    // Loading screen, by level.
    {"clevel1", "Sector 1: Outer Rim"},
    {"clevel2", "Sector 2: Asteroid Shallows"},
    {"clevel3", "Sector 3: The Ember Belt"},
    {"clevel4", "Sector 4: Silent Relay"},
    {"clevel5", "Sector 5: Nebula Drift"},
    {"clevel6", "Sector 6: Shipyard Ruins"},
    {"clevel7", "Sector 7: The Violet Reach"},
    {"clevel8", "Sector 8: Frozen Moons"},
    {"clevel9", "Sector 9: Swarm Frontier"},
    {"clevel10", "Sector 10: Hive Orbit"},
    {"clevel11", "Sector 11: The Flagship"},

    // High-score table.
    {"player", "Pilot"},

    // Saved-game description.
    {"about", "Saved game"},
    {"about1", "Coins:"},
    {"about2", "Lives:"},
    {"about3", "Lives limit:"},
    {"about4", "Drones limit:"},
    {"about5", "Wreck stack limit:"},
    {"about6", "Forward guns:"},
    {"about7", "Side guns:"},
    {"bullet", "barrel"},
    {"bullets", "barrels"},
    {"no_bullets", "none"},

    // Menu screens: captions, button labels and hints.
    {"menu_new_game", "New game"},
    {"menu_load_game", "Load game"},
    {"menu_options", "Options"},
    {"menu_authors", "Authors"},
    {"menu_credits", "High scores"},
    {"menu_exit", "Exit"},
    {"menu_back", "Back"},
    {"menu_hint", "The mouse steers player 1, its left button works the beam; Esc pauses."},
    {"select_caption", "Choose your difficulty"},
    {"select_novice", "Novice"},
    {"select_experienced", "Experienced"},
    {"select_professional", "Professional"},
    {"select_superman", "Superhuman"},
    {"options_caption", "Options"},
    {"options_sound", "Sound"},
    {"options_music", "Music"},
    {"options_mouse", "Mouse speed"},
    {"options_minus", "-"},
    {"options_plus", "+"},
    {"options_controls", "Players and controls"},
    {"options_controls_locked", "Players and controls are chosen#from the main menu."},
    {"options_one_player", "One player"},
    {"options_two_players", "Two players"},
    {"options_mouse_p1", "Mouse: player 1"},
    {"options_mouse_p2", "Mouse: player 2"},
    {"load_caption", "Load game"},
    {"load_slot1", "Sector 1"},
    {"load_slot2", "Sector 2"},
    {"load_slot3", "Sector 3"},
    {"load_slot4", "Sector 4"},
    {"load_slot5", "Sector 5"},
    {"load_slot6", "Sector 6"},
    {"load_slot7", "Sector 7"},
    {"load_slot8", "Sector 8"},
    {"load_slot9", "Sector 9"},
    {"load_slot10", "Sector 10"},
    {"load_slot11", "Sector 11"},
    {"credits_caption", "High scores"},
    {"credits_hint", "A new high score: type your name and press Enter."},
    {"shop_caption", "Shop"},
    {"shop_coins", "Coins"},
    {"shop_lives", "Extra life"},
    {"shop_drones", "Drone"},
    {"shop_sticks", "Wreck stack"},
    {"shop_buy", "Buy"},
    {"shop_helpers", "Hints"},
    {"shop_hints_on", "Hints: off"},
    {"shop_hints_off", "Hints: on"},
    {"shop_continue", "Continue"},
    {"sure_caption", "Leave this game?"},
    {"sure_yes", "Yes"},
    {"sure_no", "No"},
    {"authors_caption", "Authors"},
    {"authors_text", "Skyvarre#Design, code, art, sound and music: the Skyvarre team.#Made with its own small engine, drawn in OpenGL, played through OpenAL and decoded with FFmpeg.#Fonts: DejaVu.#Thank you for playing."},
    {"loading_hint", "Get ready, pilot."},
};

// Builds the file in memory, row by row; the row menu_exit, for example, adds "menu_exit^Exit" and
// a line break.
void WriteStrings(datagen::Output& out) {
  std::string text;
  for (const Entry& entry : kStrings) {
    text += entry.key;
    // Nothing is escaped here, so the separator marks the end of the key only as long as the key
    // holds none itself.
    text += '^';
    text += entry.text;
    // The last row gets its line break too, so the text ends with a complete line.
    text += '\n';
  }
  out.WriteText("Data/zevlin.str", text);
}

}  // namespace

// Returns a pointer into the table's string literals, which stays valid for the whole run and must
// not be freed or changed. The text comes back raw, with its "#" marks still in it, as in
// options_controls_locked, so a caller that paints such a text has to deal with them itself.
const char* datagen::DisplayText(const char* key) {
  for (const Entry& entry : kStrings) {
    // Compares characters, since == would compare only the two addresses. The match is exact and
    // case-sensitive: "about" finds its own row and not about1.
    if (std::strcmp(entry.key, key) == 0) return entry.text;
  }
  // A misspelt key ends here instead of yielding a blank caption, and so does an empty one,
  // because no row has an empty key. The message names the key that was asked for.
  throw std::runtime_error(std::string("no display text for the key ") + key);
}

// The source list decides when this module runs again. Another module that bakes a DisplayText
// result into its output needs Strings.cpp in its own list, or it would keep a picture with the
// old wording after a text changes here.
DATAGEN_MODULE("strings", WriteStrings, "Strings.cpp");
