#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

/** A sequence of blocks of player and host actions, written as text so that a failing case
    can be kept as a readable regression test:

        "on:60:1 on:64:2 | off:60:1 | auto:1 play | bypass | restore:mode0"

    Blocks are separated by '|', actions by spaces, arguments by ':'. */
struct WalkAction
{
    std::string kind;
    std::vector<int> args;
};

using WalkBlock = std::vector<WalkAction>;
using WalkScript = std::vector<WalkBlock>;

WalkScript parseWalkScript (const std::string& text);
std::string toText (const WalkScript& script);

/** A random script of the given number of blocks. */
WalkScript randomWalkScript (std::mt19937& random, int numBlocks);

/** Removes blocks and actions while `fails` keeps returning true, to find a small failing case. */
WalkScript shrink (WalkScript script, const std::function<bool (const WalkScript&)>& fails);
