#pragma once

/** Layout names of the radio groups, in the order of their parameter values. */
namespace controlnames
{
inline constexpr const char* speeds[] = { "speed_whole", "speed_half", "speed_quarter", "speed_8th", "speed_16th", "speed_32nd" };
inline constexpr const char* units[] = { "straight", "dotted", "triplet" };
} // namespace controlnames
