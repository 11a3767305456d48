#pragma once

#include <string>

namespace dj {

class World;

// The result screen's Share button: a picture of the run that just ended
// (the game's name, the character in its world, the score and the best, and
// the challenge it sets) handed to the world's share service with a line to
// go with it and the challenge's link. What became of it is written to the
// log; returned is what the screen says of it: where the picture was kept,
// or that it could not be, or nothing (the platform took it on).
std::string shareRun(World& world);

}  // namespace dj
