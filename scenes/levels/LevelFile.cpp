/*
 * Turns the JSON text of a level into a LevelSpec, or into an error message. loadLevel reads the
 * file and parseLevel checks the root fields, hands each piece to parsePiece, which hands its
 * props to parseProp, and then applies the rules that span the whole track. The helpers report a
 * problem by throwing through fail; parseLevel catches it and adds the file name and the piece. A
 * refused level comes back as an empty optional, so no partly read one gets out.
 */
#include "scenes/levels/LevelFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/StrictJson.h"

namespace levels {
namespace {

using Json = nlohmann::json;

// Thrown inside the parser only, caught at its boundary.
struct LevelError {
  // Holds only the complaint itself; parseLevel puts the file and piece in front.
  std::string message;
};

// Being noreturn, it lets callers go on as if the check had passed: parsePiece reads *kind
// straight after failing on an empty one.
[[noreturn]] void fail(const std::string& message) { throw LevelError{message}; }

// Text from the file, in quotes and escaped as JSON, so a newline in a key or
// a type cannot break the one-line message or fake a line of the log.
std::string quoted(const std::string& text) {
  // An indent of -1 keeps the output on one line. The replace handler swaps invalid UTF-8 for a
  // substitute character, where the default would throw while an error is being reported.
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Read in both directions, by pieceKind and pieceKindName. A new kind needs a row here, and its
// name in the list that parsePiece prints for an unknown type.
const struct {
  const char* name;
  PieceKind kind;
} kPieceKinds[] = {{"straight", PieceKind::Straight}, {"ramp", PieceKind::Ramp}, {"kicker", PieceKind::Kicker},
                   {"curve", PieceKind::Curve},       {"gap", PieceKind::Gap},   {"beam", PieceKind::Beam}};

// The match is exact, so "Ramp" with a capital is unknown.
std::optional<PieceKind> pieceKind(const std::string& name) {
  for (const auto& k : kPieceKinds)
    if (name == k.name) return k.kind;
  return std::nullopt;
}

// The message in parsePiece spells these names out again, so the two must change together.
const char* kZones[] = {"LowSpeedCollider", "CameraHighPoint", "AwayNow"};

// The race lines three cars up side by side on the first piece.
constexpr float kStartWidth = 8.f;
// The world stays where single precision keeps centimetres.
constexpr float kFarthestStart = 10000.f;

// `field` is how the message names the value: "\"length\"", "\"start\" x".
float checkedNumber(const Json& v, const std::string& field, float min, float max) {
  if (!v.is_number()) fail(field + " must be a number");
  // Checked as a double before it is narrowed: 1e300 is refused here instead of overflowing a
  // float. Both bounds are allowed values.
  const double value = v.get<double>();
  if (!std::isfinite(value) || value < min || value > max) {
    std::ostringstream range;
    range << field << " must be between " << min << " and " << max << ", got " << value;
    fail(range.str());
  }
  return static_cast<float>(value);
}

float number(const Json& object, const char* key, float fallback, float min, float max) {
  // The fallback is returned unchecked, and only for an absent key; a null is present and fails as
  // not being a number.
  if (!object.contains(key)) return fallback;
  return checkedNumber(object[key], std::string("\"") + key + "\"", min, max);
}

// The text under `key`, or empty when it is absent.
std::string textField(const Json& object, const char* key) {
  if (!object.contains(key)) return {};
  const Json& v = object[key];
  if (!v.is_string()) fail(std::string("\"") + key + "\" must be text");
  return v.get<std::string>();
}

// Refuses a misspelt field, which would otherwise be ignored and leave its default in force
// without a word.
void onlyKeys(const Json& object, std::initializer_list<const char*> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* key : allowed) known = known || it.key() == key;
    if (!known) fail("unknown field " + quoted(it.key()));
  }
}

glm::vec3 colour(const Json& object, const char* key, const glm::vec3& fallback) {
  if (!object.contains(key)) return fallback;
  const Json& c = object[key];
  bool ok = c.is_array() && c.size() == 3;
  // Once `ok` is false the loop stops, so a value that is not an array of three is not indexed and
  // text is not read as a number.
  for (size_t i = 0; ok && i < 3; ++i) ok = c[i].is_number() && c[i].get<double>() >= 0 && c[i].get<double>() <= 1;
  if (!ok) fail(std::string("\"") + key + "\" must be a colour: three numbers from 0 to 1");
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
}

LevelLook parseLook(const Json& json) {
  if (!json.is_object()) fail("\"look\" must be an object");
  onlyKeys(json, {"skyTop", "skyHorizon", "fog", "fogStart", "fogEnd", "road", "kerb", "structure", "ground", "shade"});
  // Starts from LevelLook's own defaults; each line below passes the present value as the
  // fallback, so an absent field keeps it.
  LevelLook look;
  look.skyTop = colour(json, "skyTop", look.skyTop);
  look.skyHorizon = colour(json, "skyHorizon", look.skyHorizon);
  // The fog takes the horizon's colour unless told otherwise, so the distance melts into the sky.
  look.fog = colour(json, "fog", look.skyHorizon);
  look.fogStart = number(json, "fogStart", look.fogStart, 0.f, 5000.f);
  // The lower bound moves with the start: with fogStart at 300, a given fogEnd of 300.5 is refused
  // and 301 is accepted.
  look.fogEnd = number(json, "fogEnd", look.fogEnd, look.fogStart + 1.f, 10000.f);
  look.road = colour(json, "road", look.road);
  look.kerb = colour(json, "kerb", look.kerb);
  look.structure = colour(json, "structure", look.structure);
  look.ground = colour(json, "ground", look.ground);
  look.shade = colour(json, "shade", look.shade);
  return look;
}

PropSpec parseProp(const Json& json) {
  if (!json.is_object()) fail("a prop must be an object");
  onlyKeys(json, {"type", "at", "side", "rotationSpeed"});
  PropSpec prop;
  // A missing type reads as empty text and ends in the same refusal as an unknown one.
  const std::string type = textField(json, "type");
  if (type == "cylinder")
    prop.kind = PropKind::Cylinder;
  else if (type == "hammer")
    prop.kind = PropKind::Hammer;
  else if (type == "sign")
    prop.kind = PropKind::Sign;
  else
    fail("prop type must be cylinder, hammer or sign, got " + quoted(type));
  prop.at = number(json, "at", 0.5f, 0.f, 1.f);
  prop.side = number(json, "side", 0.f, -1.f, 1.f);
  prop.rotationSpeed = number(json, "rotationSpeed", 1.5f, -720.f, 720.f);
  return prop;
}

// Reads one piece and checks the rules that need no other piece. Messages leave out which piece it
// is, since parseLevel adds that. The order matters: the kind decides which fields are allowed,
// and a curve's length has to be worked out before the steepness tests use it.
PieceSpec parsePiece(const Json& json) {
  if (!json.is_object()) fail("must be an object");
  onlyKeys(json, {"type", "length", "width", "rise", "angle", "radius", "bank", "checkpoint", "nitro", "zone",
                  "failVolume", "props"});
  PieceSpec piece;
  if (!json.contains("type") || !json["type"].is_string()) fail("needs a \"type\"");
  const std::string type = json["type"].get<std::string>();
  const std::optional<PieceKind> kind = pieceKind(type);
  if (!kind) fail("unknown type " + quoted(type) + " (straight, ramp, kicker, curve, gap, beam)");
  piece.kind = *kind;

  const bool curve = piece.kind == PieceKind::Curve;
  piece.width = number(json, "width", piece.kind == PieceKind::Beam ? 3.5f : 10.f, 2.5f, 40.f);
  piece.length = number(json, "length", 20.f, 2.f, 400.f);
  piece.rise = number(json, "rise", 0.f, -30.f, 30.f);
  piece.angle = number(json, "angle", 0.f, -180.f, 180.f);
  piece.radius = number(json, "radius", 30.f, 8.f, 500.f);
  piece.bank = number(json, "bank", 0.f, -30.f, 30.f);
  if (curve) {
    // A given length is refused because the arc length computed below would overwrite it.
    if (json.contains("length")) fail("a curve's length follows from its angle and radius");
    if (piece.angle == 0.f) fail("a curve needs a non-zero \"angle\"");
    if (piece.radius < piece.width) fail("\"radius\" must be at least the road's width");
    // Arc length is the angle in radians times the radius: 90 degrees at radius 30 gives about
    // 47.1. The absolute value keeps it positive for a negative angle.
    piece.length = std::abs(piece.angle) * 3.14159265f / 180.f * piece.radius;
  } else if (json.contains("angle") || json.contains("radius") || json.contains("bank")) {
    // The test is for presence, not value, so even a "bank" of 0 is refused on a straight.
    fail("only curves take angle, radius and bank");
  }
  // An absent rise has defaulted to 0, so this catches a missing field as well as a zero.
  if ((piece.kind == PieceKind::Ramp || piece.kind == PieceKind::Kicker) && piece.rise == 0.f)
    fail("a " + type + " needs a non-zero \"rise\"");
  // The absolute value limits descents as well. At length 20 a ramp may rise or fall about 7, and
  // a kicker, under its own limit below, about 9.
  if (piece.kind == PieceKind::Ramp && std::abs(piece.rise) > 0.35f * piece.length)
    fail("too steep: a ramp may rise at most 0.35 of its length");
  if (curve && std::abs(piece.rise) > 0.35f * piece.length)
    fail("too steep: a curve may rise at most 0.35 of its length");
  if (piece.kind == PieceKind::Kicker && std::abs(piece.rise) > 0.45f * piece.length)
    fail("too steep: a kicker may rise at most 0.45 of its length");
  if (piece.kind == PieceKind::Gap && piece.length > 40.f) fail("a gap longer than 40 cannot be jumped");

  if (json.contains("checkpoint")) {
    if (!json["checkpoint"].is_boolean()) fail("\"checkpoint\" must be true or false");
    piece.checkpoint = json["checkpoint"].get<bool>();
    // Only a true value is refused; a gap may carry "checkpoint": false.
    if (piece.checkpoint && piece.kind == PieceKind::Gap) fail("a checkpoint cannot float over a gap");
  }
  if (json.contains("nitro")) {
    if (!json["nitro"].is_array()) fail("\"nitro\" must be a list of places along the piece");
    for (const Json& at : json["nitro"]) {
      if (!at.is_number() || at.get<double>() < 0 || at.get<double>() > 1)
        fail("\"nitro\" places must be numbers between 0 and 1");
      piece.nitro.push_back(at.get<float>());
    }
  }
  // Anything outside kZones, text or not, ends in the same message.
  if (json.contains("zone")) {
    const std::string zone = json["zone"].is_string() ? json["zone"].get<std::string>() : "";
    bool known = false;
    for (const char* z : kZones) known = known || zone == z;
    if (!known) fail("\"zone\" must be LowSpeedCollider, CameraHighPoint or AwayNow");
    piece.zone = zone;
  }
  // Without the key the field is left as PieceSpec sets it, so the 0.5 is not used as a default.
  if (json.contains("failVolume")) piece.failVolume = number(json, "failVolume", 0.5f, 0.f, 1.f);
  if (json.contains("props")) {
    if (!json["props"].is_array()) fail("\"props\" must be a list");
    for (const Json& prop : json["props"]) piece.props.push_back(parseProp(prop));
  }
  // Has to follow the reading of all three fields. Empty lists of nitro or props pass, as they
  // place nothing.
  if (piece.kind == PieceKind::Gap && (!piece.nitro.empty() || !piece.props.empty() || piece.failVolume))
    fail("nothing can stand on a gap");
  return piece;
}

// Fails when the pieces together carry more than `most` of something.
template <typename Count>
void limitTotal(const LevelSpec& level, const char* what, size_t most, Count count) {
  // `count` gives the number one piece carries. A total equal to `most` is still accepted.
  size_t total = 0;
  for (const PieceSpec& piece : level.pieces) total += count(piece);
  if (total > most)
    fail(std::to_string(total) + " " + what + ", more than the " + std::to_string(most) + " a track may have");
}

}  // namespace

// The reverse of pieceKind. A kind without a row gives "?", so the result can be printed without a
// null check.
const char* pieceKindName(PieceKind kind) {
  for (const auto& k : kPieceKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

// `error` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<LevelSpec> parseLevel(const std::string& text, const std::string& fileName, std::string& error) {
  std::string problem;
  const std::optional<Json> document = engine::parseStrictJson(text, problem);
  if (!document) {
    error = "level file " + fileName + ": " + problem;
    return std::nullopt;
  }
  const Json& root = *document;
  LevelSpec level;
  // Declared outside the try so that the handlers can still tell which piece was being read.
  std::string where;
  try {
    if (!root.is_object()) fail("expected a JSON object");
    onlyKeys(root, {"name", "start", "heading", "look", "opponentPace", "pieces"});
    level.name = textField(root, "name");
    // An absent name and an empty one are refused alike.
    if (level.name.empty()) fail("needs a \"name\"");
    if (root.contains("start")) {
      const Json& s = root["start"];
      if (!s.is_array() || s.size() != 3) fail("\"start\" must be three numbers [x, y, z]");
      const char* axes[] = {"x", "y", "z"};
      for (int axis = 0; axis < 3; ++axis)
        level.start[axis] =
            checkedNumber(s[axis], std::string("\"start\" ") + axes[axis], -kFarthestStart, kFarthestStart);
    }
    level.heading = number(root, "heading", 0.f, -360.f, 360.f);
    level.opponentPace = number(root, "opponentPace", 1.f, 0.5f, 1.5f);
    if (root.contains("look")) level.look = parseLook(root["look"]);
    if (!root.contains("pieces") || !root["pieces"].is_array()) fail("needs a list of \"pieces\"");
    const Json& pieces = root["pieces"];
    // Checked before any piece is parsed, so an overlong list is turned away without the work.
    if (pieces.size() > kMostPieces)
      fail(std::to_string(pieces.size()) + " pieces, more than the " + std::to_string(kMostPieces) +
           " a track may have");
    // Pieces are counted from 1 in messages: a fault in the third, a ramp, is reported after
    // "piece 3 (ramp): ".
    for (size_t i = 0; i < pieces.size(); ++i) {
      where = "piece " + std::to_string(i + 1);
      // An unknown type is named, quoted, by the piece's own message.
      if (pieces[i].is_object() && pieces[i].contains("type") && pieces[i]["type"].is_string())
        if (const std::string type = pieces[i]["type"].get<std::string>(); pieceKind(type))
          where += " (" + type + ")";
      level.pieces.push_back(parsePiece(pieces[i]));
    }
    where.clear();
    // With the piece prefix cleared, rules from here on concern the whole track, and those about
    // one piece write its number themselves. This check also makes front() and back() below valid
    // for an empty list.
    if (level.pieces.size() < 2) fail("a track needs at least two pieces");
    limitTotal(level, "nitro pickups", kMostPickups, [](const PieceSpec& p) { return p.nitro.size(); });
    limitTotal(level, "props", kMostProps, [](const PieceSpec& p) { return p.props.size(); });
    float length = 0.f;
    // Includes gaps, and curves with the arc length that parsePiece worked out.
    for (const PieceSpec& piece : level.pieces) length += piece.length;
    if (length > kLongestTrack) {
      std::ostringstream message;
      message << "the track is " << length << " m long, more than the " << kLongestTrack << " m it may be";
      fail(message.str());
    }
    if (level.pieces.front().kind == PieceKind::Gap || level.pieces.back().kind == PieceKind::Gap)
      fail("a track cannot start or end with a gap");
    // The default width of 10 passes, but a beam left at its default of 3.5 cannot be the first
    // piece.
    if (level.pieces.front().width < kStartWidth)
      fail("piece 1: the start needs a road at least " + std::to_string(static_cast<int>(kStartWidth)) +
           " wide for three cars abreast");
    // Starts at the second piece because each is compared with the one before. With gaps at 4 and
    // 5, the message names piece 5.
    for (size_t i = 1; i < level.pieces.size(); ++i)
      if (level.pieces[i].kind == PieceKind::Gap && level.pieces[i - 1].kind == PieceKind::Gap)
        fail("piece " + std::to_string(i + 1) + " (gap): two gaps in a row");
  } catch (const LevelError& e) {
    error = "level file " + fileName + ": " + (where.empty() ? "" : where + ": ") + e.message;
    return std::nullopt;
  } catch (const Json::exception& e) {
    // Turns an exception of the JSON library itself into the same kind of error, so it does not
    // reach the caller.
    error = "level file " + fileName + ": " + (where.empty() ? "" : where + ": ") + e.what();
    return std::nullopt;
  }
  return level;
}

std::optional<LevelSpec> loadLevel(const std::filesystem::path& file, std::string& error) {
  // Binary mode hands the parser the file's bytes without any line-ending conversion.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "level file " + file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file sets the fail bit on `text`, but str() still returns empty text, so it goes to
  // the parser like any other content.
  text << in.rdbuf();
  return parseLevel(text.str(), file.string(), error);
}

}  // namespace levels
