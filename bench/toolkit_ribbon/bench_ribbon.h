// The ribbon's figures, one function per subject; each prints its own line.
#pragma once

void BenchPanels();
void BenchCategoryDistribution();
void BenchGallery();
void BenchGalleryDropDown();
