#pragma once

// The most categories Quillbox keeps: indices 0 to 19, files Cat0.dat to
// Cat19.dat, and an item each in the move-to-category menu.
inline constexpr int kMostCategories = 20;
