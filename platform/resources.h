// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// A raw-data resource embedded in the program; its bytes live as long as the program.
struct EmbeddedResource {
  std::string name;
  const unsigned char* data = nullptr;
  size_t size = 0;
};

// The embedded clip of that name, whatever the case of its letters; data is null when there
// is none.
EmbeddedResource FindEmbeddedResource(const std::string& name);

// The embedded picture of that file name (mascot.jpg, icon48.png, ...); data is null when there
// is none.
EmbeddedResource EmbeddedPicture(const std::string& name);
