#pragma once
// Embedded images registered by name in Dictionaries->ImageNumbers.

int CatchAllImages();
