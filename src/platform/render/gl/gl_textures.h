#pragma once

#include <map>
#include <string>

#include "platform/render/gl/gl.h"

namespace mc {

class Log;

// Textures by picture name, read from <assets>/textures/NAME.png on first use. A missing or
// unreadable file is one log line naming it and a magenta texture in its place.
class GlTextures {
 public:
  GlTextures(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}
  ~GlTextures();

  GLuint get(const std::string& name);
  // The picture's width / height as read (after get); 0 for the white, missing or unread ones.
  float aspect(const std::string& name) const;
  GLuint white();
  // An 8-bit single-channel texture (the font atlas) made once under that name.
  GLuint coverage(const std::string& name, int size, const unsigned char* pixels);

 private:
  GLuint upload(int width, int height, const unsigned char* rgba);

  std::string folder_;
  Log& log_;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::map<std::string, float, std::less<>> aspects_;
  GLuint white_ = 0, magenta_ = 0;
};

}  // namespace mc
