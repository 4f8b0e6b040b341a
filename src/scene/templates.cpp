#include "scene/templates.h"

#include "controls/local_controller.h"
#include "food/food.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/screen_upright.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/text.h"
#include "population/ai.h"
#include "scene/ui_kit.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

SpriteRenderer* AddSprite(GameObject* o, const char* sprite, float size, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

SphereCollider* AddSphere(GameObject* o, float radius, bool isTrigger) {
  auto* c = o->AddComponent<SphereCollider>();
  c->SetRadius(radius);
  c->SetTrigger(isTrigger);
  return c;
}

// A hidden child of the head that a mask, hat or crown is drawn on.
GameObject* AddHeadDecoration(Scene& s, GameObject* head, const char* name, const char* sprite, float size, int order,
                              Vector3 offset) {
  GameObject* o = s.CreateGameObject(name, head->transform());
  o->transform()->SetLocalPosition(offset);
  AddSprite(o, sprite, size, order);
  o->SetActive(false);
  return o;
}

// The name under a computer snake's head: a canvas of its own holding one label, so it draws
// in screen space over the world and under the match screens. Hidden; NameTags places it
// and shows it while the snake is near the player.
GameObject* AddNameTag(Scene& s, GameObject* root, const Tuning& t) {
  GameObject* tag = s.CreateGameObject("NameTag", root->transform());
  tag->AddComponent<Canvas>()->sortingOrder = t.nameTagCanvasOrder;
  tag->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  const float height = static_cast<float>(t.nameTagFontSize) * 1.5f;
  Text* name = ui::Label(s, "Name", tag, {0, 0}, {0.5f, 1.0f}, {0, 0}, {t.nameTagWidth, height}, "", t.nameTagFontSize,
                         TextAnchor::UpperCenter, ui::kText, true);
  name->wrap = false;
  name->shadow = true;
  tag->SetActive(false);
  return tag;
}

}  // namespace

Template MakeSnakeTemplate(const Tuning& tuning, bool isPlayer, bool nameTag) {
  return [t = tuning, isPlayer, nameTag](Scene& s) -> GameObject* {
    GameObject* root = s.CreateGameObject(isPlayer ? "PlayerSnake" : "Snake");
    auto* snake = root->AddComponent<Snake>();

    GameObject* head = s.CreateGameObject("Head", root->transform());
    head->tag = "Snake";
    auto* snakeHead = head->AddComponent<SnakeHead>();
    SpriteRenderer* headSprite = AddSprite(head, "snake_head_plain", t.headSize, t.headOrder);
    SphereCollider* headCollider = AddSphere(head, t.headColliderRadius, true);

    GameObject* sensor = s.CreateGameObject("Sensor", head->transform());
    auto* ai = sensor->AddComponent<AI>();
    AddSphere(sensor, t.sensorRadius, true);

    GameObject* crown = AddHeadDecoration(s, head, "Crown", "crown", t.crownSize, t.crownOrder, Vector3::zero());
    crown->AddComponent<ScreenUpright>()->offset = t.crownLift;
    GameObject* mask = AddHeadDecoration(s, head, "Mask", "", t.maskSize, t.maskOrder, Vector3::zero());
    GameObject* hat = AddHeadDecoration(s, head, "Hat", "", t.hatSize, t.hatOrder, Vector3::zero());
    hat->AddComponent<ScreenUpright>()->offset = t.hatLift;
    GameObject* smiley = AddHeadDecoration(s, head, "Smiley", "", t.maskSize, t.maskOrder, Vector3::zero());

    // The eyes are their own sprite over the head, so a mask can hide them.
    GameObject* eyes = s.CreateGameObject("Eyes", head->transform());
    AddSprite(eyes, "snake_head_eyes", t.headSize, t.eyesOrder);
    auto* maskScript = root->AddComponent<MaskScript>();
    maskScript->Eyes = eyes;
    maskScript->Mask = mask;
    maskScript->Hat = hat;
    maskScript->head = head;
    maskScript->smiley = smiley;
    maskScript->smileyRenderer = smiley->GetComponent<SpriteRenderer>();
    maskScript->isPlayer = isPlayer;

    snake->snakeHead = snakeHead;
    snake->aiModule = ai;
    // The player's snake answers to the controls of this device until a match gives it
    // another controller; a computer snake to its steering module.
    if (isPlayer) {
      snake->controller = root->AddComponent<LocalController>();
    } else {
      snake->controller = ai;
    }
    snake->crownObject = crown;
    snake->smileyObject = smiley;
    snake->smileyRenderer = maskScript->smileyRenderer;
    snake->mask = mask;
    snake->hat = hat;
    if (!isPlayer && nameTag) snake->txtName = AddNameTag(s, root, t);

    snakeHead->snakeParameters = snake;
    snakeHead->IsPlayer = isPlayer;
    snakeHead->spriteRenderer = headSprite;
    snakeHead->sc = headCollider;
    snakeHead->aimodule = ai;
    snakeHead->playerCircleOffset = t.playerCircleOffset;
    return root;
  };
}

Template MakePieceTemplate(const Tuning& tuning) {
  return [t = tuning](Scene& s) -> GameObject* {
    GameObject* root = s.CreateGameObject("Piece");
    root->tag = "Snake";
    auto* piece = root->AddComponent<Piece>();
    piece->sc = AddSphere(root, t.pieceColliderRadius, false);

    // The colouring orders the sprite on the first child's first child: the body itself, so
    // its colour and its place in the drawing order stay on one renderer.
    GameObject* body = s.CreateGameObject("Body", root->transform());
    GameObject* bodySprite = s.CreateGameObject("BodySprite", body->transform());
    piece->spriteRenderer = AddSprite(bodySprite, "snake_body", t.pieceSize, 1);

    GameObject* glow = s.CreateGameObject("Glow", root->transform());
    piece->glow = AddSprite(glow, "sprint_glow", t.glowSize, t.glowOrder);
    piece->glow->color.a = 0.0f;
    glow->SetActive(false);  // shown only while its snake sprints
    return root;
  };
}

Template MakePelletTemplate(const Tuning& tuning) {
  return [t = tuning](Scene& s) -> GameObject* {
    GameObject* root = s.CreateGameObject("Pellet");
    root->tag = "Food";
    auto* food = root->AddComponent<Food>();
    food->spriteRenderer = AddSprite(root, "pellet", t.pelletSize, t.pelletOrder);
    food->col = AddSphere(root, t.pelletColliderRadius, false);
    return root;
  };
}

}  // namespace wl
