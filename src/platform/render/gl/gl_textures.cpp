/*
 * Loads and caches GL textures by name. One map holds pictures, failed loads and coverage textures
 * alike, so each name is resolved once and later calls return the same handle. The class owns the
 * textures and needs a current GL context, also when it is destroyed.
 */
#include "platform/render/gl/gl_textures.h"

#include "platform/core/log.h"
#include "platform/render/bitmap.h"

namespace mc {

// Every failed name shares the magenta texture, so the loop skips it and it is deleted once.
GlTextures::~GlTextures() {
  for (auto& [name, texture] : textures_)
    if (texture != magenta_) glDeleteTextures(1, &texture);
  if (white_) glDeleteTextures(1, &white_);
  if (magenta_) glDeleteTextures(1, &magenta_);
}

// Leaves the new texture bound on the active unit. Repeat wrapping lets materials tile.
GLuint GlTextures::upload(int width, int height, const unsigned char* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

GLuint GlTextures::white() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, px);
  }
  return white_;
}

// A nameless texture is plain white, which leaves the tint unchanged when multiplied.
GLuint GlTextures::get(const std::string& name) {
  if (name.empty()) return white();
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::string error;
  const std::string path = folder_ + "/" + name + ".png";
  if (auto image = Bitmap::readPng(path, error)) {
    aspects_[name] = static_cast<float>(image->width) / static_cast<float>(image->height);
    return textures_[name] = upload(image->width, image->height, image->rgba.data());
  }
  log_.warning("Missing texture " + path + ": drawn magenta");
  if (!magenta_) {
    const unsigned char px[4] = {255, 0, 255, 255};
    magenta_ = upload(1, 1, px);
  }
  // Storing the failure keeps the file from being tried, and logged, again.
  return textures_[name] = magenta_;
}

float GlTextures::aspect(const std::string& name) const {
  auto it = aspects_.find(name);
  return it == aspects_.end() ? 0 : it->second;
}

// An existing name wins and the new pixels are ignored. Names share the map with pictures, so they
// must not collide.
GLuint GlTextures::coverage(const std::string& name, int size, const unsigned char* pixels) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // One-byte pixels can give rows that aren't a multiple of 4, GL's default alignment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // There are no mipmaps here, so a mipmap filter would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return textures_[name] = t;
}

}  // namespace mc
