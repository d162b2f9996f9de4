// The ribbon's figures, one function per subject; each prints its own line.
#pragma once

void BenchCategoryDistribution();
void BenchGallery();
