#include "core/game.h"

// Entry point: hands over to the game's own main.
int main(int argc, char** argv) { return tarvik::game_main(argc, argv); }
