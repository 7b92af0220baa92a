#pragma once
// Per-club tab bars and award lists built from the award table after an evaluation.

int BuildResultPanel();
