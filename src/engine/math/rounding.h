#pragma once

/// The one place where fractions become integers. Every conversion saturates at the int range and
/// gives 0 for NaN, so no input is undefined.
namespace Engine::Math {

/// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundToInt(float value);
/// The same rounding, kept as a float (no saturation needed).
float RoundHalfEven(float value);
/// Drops the fraction (toward zero).
int TruncToInt(float value);
/// Largest integer not above the value.
int FloorToInt(float value);
/// Smallest integer not below the value.
int CeilToInt(float value);

}  // namespace Engine::Math
