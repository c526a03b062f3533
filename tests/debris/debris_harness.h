// A debris system on its own with synthetic inputs: a body drawn straight into float mask,
// physics and motion fields, an effect image of known colours, a small "host" framebuffer, and
// the piece state read and written as plain numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "debris/debris_system.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace debris_test {

constexpr int kImageWidth = 160, kImageHeight = 90;  // the effect image and the host viewport
constexpr int kFieldWidth = 120, kFieldHeight = 68;
constexpr float kAspect = static_cast<float>(kImageWidth) / kImageHeight;

// Option values of the Material parameter.
constexpr float kSolid = 3.0f, kGasFire = 7.0f;

using Vec4 = std::array<float, 4>;

// One piece as the four state textures hold it.
struct Piece {
  Vec4 s[4] = {};
  float x() const { return s[0][0]; }
  float y() const { return s[0][1]; }
  float vx() const { return s[0][2]; }
  float vy() const { return s[0][3]; }
  float life() const { return s[1][0]; }
  float size() const { return s[2][0]; }
  bool newborn() const { return s[2][2] > 0.5f; }
  float z() const { return s[3][0]; }
  bool alive() const { return life() > 0.0f; }

  // A living piece of middle age (past the first moments, when the body ignores it) that keeps
  // its height unless told otherwise.
  static Piece At(float x, float y, float vx, float vy, float z = 0.0f, float size = 0.02f) {
    Piece p;
    p.s[0] = {x, y, vx, vy};
    p.s[1] = {0.9f, 0.0f, 0.0f, 0.0f};
    p.s[2] = {size, 10.0f, 0.0f, 1.0f};
    p.s[3] = {z, 0.0f, 0.0f, 0.0f};
    return p;
  }
};

// A disc body in uv (radius in frame heights), as the fields show it.
struct Body {
  float cx = 0.5f, cy = 0.5f, radius = 0.2f;
  float vx = 0.0f, vy = 0.0f;  // the physics field's velocity near the body
  float motion = 1.0f;         // the motion field's history
  bool present = true;
};

class DebrisHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    ASSERT_TRUE(system_.Initialise(pass_core::PassBuilder(quad_)));
    system_.SetAutoMaterialRow(5);
    ASSERT_TRUE(mask_.Create(kFieldWidth, kFieldHeight, GL_RGBA32F));
    ASSERT_TRUE(physics_.Create(kFieldWidth, kFieldHeight, GL_RGBA32F));
    ASSERT_TRUE(motion_.Create(kFieldWidth, kFieldHeight, GL_RGBA32F));
    ASSERT_TRUE(host_.Create(kImageWidth, kImageHeight, GL_RGBA8));
    ASSERT_TRUE(effectImage_.Create(kImageWidth, kImageHeight, GL_RGBA8));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, host_.GetFramebuffer());
    glViewport(0, 0, kImageWidth, kImageHeight);
    hostBindings_ = fxhost::captureHostBindings();
    ASSERT_TRUE(ensureTargets(kSolid));
    ASSERT_EQ(fxhost::checkStateContract(hostBindings_), "");
    setBody(Body{});
    setEffectImage([](float, float) { return std::array<unsigned char, 4>{200, 80, 20, 255}; });
  }

  void TearDown() override {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    system_.Release();
    quad_.Release();
    mask_.Release();
    physics_.Release();
    motion_.Release();
    host_.Release();
    effectImage_.Release();
  }

  // The frame as the pipeline hands it over: this harness's fields and effect image published.
  pass_core::FrameContext frameFor(float material, float dt = 1.0f / 60.0f) const {
    pass_core::FrameContext frame = inputs;
    frame.params[pass_core::FrameworkParam::Material] = material;
    frame.dt = dt;
    frame.fields.Publish(fields::kMaskField, mask_.GetTexture());
    frame.fields.Publish(fields::kPhysicsField, physics_.GetTexture());
    if (withMotionField) frame.fields.Publish(fields::kMotionField, motion_.GetTexture());
    frame.fields.Publish(pass_core::kEffectImage, effectImage_);
    frame.host.Capture();
    return frame;
  }

  // The pipeline's target step for a frame with this material; true when debris then runs.
  bool ensureTargets(float material) {
    const pass_core::FrameContext frame = frameFor(material);
    bool recreated = false;
    return pass_core::EnsurePassTargets(system_, frame, &recreated) && system_.Wanted(frame);
  }

  void setBody(const Body& body) {
    std::vector<float> mask, physics, motion;
    for (int y = 0; y < kFieldHeight; ++y)
      for (int x = 0; x < kFieldWidth; ++x) {
        const double u = (x + 0.5) / kFieldWidth, v = (y + 0.5) / kFieldHeight;
        const double r = std::hypot((u - body.cx) * kAspect, v - body.cy);
        const double d = r - body.radius;
        const bool on = body.present;
        const double coverage = on && d < 0.0 ? 1.0 : 0.0;
        const double small = on ? 0.5 * std::erfc(d / (0.01 * std::sqrt(2.0))) : 0.0;
        const double large = on ? 0.5 * std::erfc(d / (0.04 * std::sqrt(2.0))) : 0.0;
        const double near = on && d < 0.08 ? 1.0 : 0.0;
        for (double c : {coverage, small, large, 0.5 * coverage}) mask.push_back(static_cast<float>(c));
        for (double c : {body.vx * near, body.vy * near, 0.0, 0.0}) physics.push_back(static_cast<float>(c));
        for (double c : {body.motion * near, 0.0, 0.0, 0.0}) motion.push_back(static_cast<float>(c));
      }
    upload(mask_, mask);
    upload(physics_, physics);
    upload(motion_, motion);
  }

  // The effect image, straight from a colour function of uv (premultiplied by the caller).
  template <typename F>
  void setEffectImage(F colour) {
    effect_.clear();
    for (int y = 0; y < kImageHeight; ++y)
      for (int x = 0; x < kImageWidth; ++x)
        for (unsigned char c : colour((x + 0.5f) / kImageWidth, (y + 0.5f) / kImageHeight)) effect_.push_back(c);
    glBindTexture(GL_TEXTURE_2D, effectImage_.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kImageWidth, kImageHeight, GL_RGBA, GL_UNSIGNED_BYTE, effect_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // One frame of the debris passes; the host's state must come back as it was.
  void step(float material, float dt = 1.0f / 60.0f) {
    pass_core::FrameContext frame = frameFor(material, dt);
    system_.Run(frame);
    ASSERT_EQ(fxhost::checkStateContract(hostBindings_), "");
    ASSERT_EQ(fxhost::takeGLErrors(), "");
  }

  std::vector<Piece> pieces() const {
    std::vector<Piece> all(debris::kPieceCount);
    std::vector<float> texels(debris::kPieceCount * 4);
    for (int k = 0; k < 4; ++k) {
      readFloats(system_.Pieces().CurrentState(k), texels.data());
      for (int i = 0; i < debris::kPieceCount; ++i)
        for (int c = 0; c < 4; ++c) all[i].s[k][c] = texels[i * 4 + c];
    }
    return all;
  }

  // Replaces the whole state: the given pieces first, every other piece dead.
  void setPieces(const std::vector<Piece>& given) {
    std::vector<float> texels(debris::kPieceCount * 4, 0.0f);
    for (int k = 0; k < 4; ++k) {
      std::fill(texels.begin(), texels.end(), 0.0f);
      for (size_t i = 0; i < given.size(); ++i)
        for (int c = 0; c < 4; ++c) texels[i * 4 + c] = given[i].s[k][c];
      upload(system_.Pieces().CurrentState(k), texels);
    }
  }

  static std::vector<Piece> living(const std::vector<Piece>& all) {
    std::vector<Piece> out;
    for (const Piece& p : all)
      if (p.alive()) out.push_back(p);
    return out;
  }

  // The picture in the host framebuffer, RGBA8 rows from the bottom.
  std::vector<unsigned char> output() const { return readBytes(host_); }
  static std::array<int, 4> texel(const std::vector<unsigned char>& image, int width, int x, int y) {
    const size_t o = (static_cast<size_t>(y) * width + x) * 4;
    return {image[o], image[o + 1], image[o + 2], image[o + 3]};
  }

  static void upload(const gl_kit::RenderTarget& target, const std::vector<float>& rgba) {
    glBindTexture(GL_TEXTURE_2D, target.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, target.GetWidth(), target.GetHeight(), GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  static void readFloats(const gl_kit::RenderTarget& target, float* out) {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetFramebuffer());
    glReadPixels(0, 0, target.GetWidth(), target.GetHeight(), GL_RGBA, GL_FLOAT, out);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  }
  static std::vector<unsigned char> readBytes(const gl_kit::RenderTarget& target) {
    std::vector<unsigned char> bytes(static_cast<size_t>(target.GetWidth()) * target.GetHeight() * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetFramebuffer());
    glReadPixels(0, 0, target.GetWidth(), target.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return bytes;
  }

  // Debris 1, Collide 1, Ground 1, Inertia 1 (the frame's defaults but for the amount).
  pass_core::FrameContext inputs = [] {
    pass_core::FrameContext frame;
    for (pass_core::FrameworkParam id : {pass_core::FrameworkParam::Debris, pass_core::FrameworkParam::Collide,
                                         pass_core::FrameworkParam::Ground, pass_core::FrameworkParam::Inertia})
      frame.params[id] = 1.0f;
    return frame;
  }();
  bool withMotionField = true;
  std::unique_ptr<fxhost::GLContext> context_;
  debris::DebrisSystem system_;
  gl_kit::ScreenQuad quad_;
  gl_kit::RenderTarget mask_, physics_, motion_, host_;
  gl_kit::RenderTarget effectImage_;  // what the main pass would have drawn
  fxhost::HostBindings hostBindings_;
  std::vector<unsigned char> effect_;
};

}  // namespace debris_test
