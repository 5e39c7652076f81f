#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

/** A sequence of blocks of player and host actions, written as text so that a failing case
    can be kept as a readable regression test:

        "on:60:1 on:64:2@500 | off:60:1 | auto:1 play | bypass | restore:2"

    Blocks are separated by '|', actions by spaces, arguments by ':'. A MIDI action may carry
    its sample position in the block after '@'; without one, actions are spread 37 samples
    apart. */
struct WalkAction
{
    std::string kind;
    std::vector<int> args;
    int position = -1; ///< sample position in the block; −1 for the default spacing
};

using WalkBlock = std::vector<WalkAction>;

/** Samples per block the scripts are played in: 256 at 48 kHz. */
inline constexpr int walkScriptBlockSize = 256;
using WalkScript = std::vector<WalkBlock>;

WalkScript parseWalkScript (const std::string& text);
std::string toText (const WalkScript& script);

/** A random script of the given number of blocks. */
WalkScript randomWalkScript (std::mt19937& random, int numBlocks);

/** Removes blocks and actions while `fails` keeps returning true, to find a small failing case. */
WalkScript shrink (WalkScript script, const std::function<bool (const WalkScript&)>& fails);
