// SPDX-License-Identifier: MIT
// Sound cues: short embedded clips played by name.
#include "app/main_window.h"
#include "platform/application.h"
#include "platform/resources.h"

void TForm1::PlayCue(const std::string& name) {
  // A name without a clip plays nothing and reports nothing.
  const EmbeddedResource clip = FindEmbeddedResource(name);
  if (!clip.data) return;
  PlayWave(clip.name, clip.data, clip.size);
}
