#pragma once
// The loader facade: a stateless object made on the stack wherever a data file is read. Each
// subsystem declares its operations here and implements them in a source file of its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/HResult.h"

class CN3DObject;
class CNFileReader;
class CNFont;
class CNGameObject;
class CNInterface;
class CNParser;
class CNWindow;
struct InterfaceTag;

// When the textures a layout names are loaded.
enum class LayoutTextures { WithLayout, OnDemand };

class CNLoader {
 public:
  CNLoader() = default;
  // Layouts read by this loader only name their windows' textures (see CNWindow::NameTexture).
  explicit CNLoader(LayoutTextures textures) : textures_(textures) {}
  virtual ~CNLoader() = default;

  // Settings ("zevlin.cfg", NLoaderConfig.cpp).
  // Reads the file into Config; the reader's negative result when it cannot be read, else 0.
  [[nodiscard]] HRESULT LoadConfig(const std::string& file);
  // Writes Config to the file; when it cannot be written, the file and the cause are reported.
  void SaveConfig(const std::string& file);

  // String table ("Data\zevlin.str", NLoaderStrings.cpp): fills StringTable.
  [[nodiscard]] HRESULT LoadStrings();

  // Fonts and interface layouts (engine/ui/NLoaderFont.cpp, NLoaderInterface.cpp).
  // A font from Data\Interface\Fonts; null when the file is missing or bad.
  std::unique_ptr<CNFont> LoadFont(const std::string& fontFile, const std::string& textureFile, const std::string& effectFile,
                   int letterSpacing);
  // A new interface from Data\Interface\<width>x<height>; never null, empty for a missing file.
  std::unique_ptr<CNInterface> LoadInterface(const std::string& file);
  void ReadInterfaceTag(CNParser& parser, const std::string& tag, CNInterface* target);
  [[nodiscard]] bool ReadTagAttributes(InterfaceTag& element, std::string line, int lineNumber);
  std::unique_ptr<CNWindow> CreateInterfaceElement(const InterfaceTag& element);

  // Mesh and object description files in Data\Objects (engine/render/NLoaderMesh.cpp, NLoaderObject.cpp).
  using ObjectSections = std::map<std::string, std::map<std::string, std::string>>;
  // A scene object named meshName with the file's node trees; null when the file cannot be read or
  // is not a sound mesh file (the message names the fault).
  std::unique_ptr<CNGameObject> LoadMesh(const std::string& meshName);
  // One node and its children (depth counts the ancestors); false when the record is cut short, its
  // counts or numbers are not sound or the tree nests too deep.
  [[nodiscard]] bool ReadMeshNode(CNFileReader& reader, CNGameObject* object,
                    std::vector<std::unique_ptr<CN3DObject>>* parentChildren, int depth = 0);
  // The scene object an object description file describes, into *out; E_FAIL when its first line
  // does not name the kind or the mesh cannot be loaded.
  [[nodiscard]] HRESULT LoadObject(const std::string& fileName, std::unique_ptr<CNGameObject>* out);
  void ReadSprite(CNParser& parser, std::vector<std::unique_ptr<CN3DObject>>& sprites, std::string& section);
  void ReadAutoSprite(CNParser& parser, std::vector<std::unique_ptr<CN3DObject>>& sprites, std::string& section);
  // The node keys of the node's section, then of its children's, recursively.
  void ApplyObjectTypes(const std::string& fileName, CN3DObject* node, const ObjectSections& sections);

 private:
  LayoutTextures textures_ = LayoutTextures::WithLayout;
};
