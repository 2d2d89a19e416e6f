// The one window (`#modal`): opening, closing, the confirm, prompt and secret boxes, photos,
// and pulling the phone sheet down.
'use strict';

let modalTimer = null;
let modalHeld = false; // only the window's own buttons close it
let modalDismiss = null; // run when a generic way closes the window

function modalOpen() {
  const host = $('#modal');
  return !host.classList.contains('hidden') && !host.classList.contains('closing');
}

function phoneWidth() {
  return !!(window.matchMedia && window.matchMedia('(max-width: 759px)').matches);
}

// Shows `content` (page-made markup) as the one window, replacing any other. `onReady(card)`
// wires its controls. `held`: no close button, and only the window's own buttons close it.
// `dismiss`: called once when the window is closed by the backdrop, its close button, Escape,
// Back or a pull.
function openModal(content, onReady, held, dismiss) {
  const host = $('#modal');
  const card = $('#modalCard');
  const fresh = host.classList.contains('hidden');
  clearTimeout(modalTimer);
  modalTimer = null;
  host.classList.remove('closing');
  card.removeAttribute('style');
  // The page chooses the focus itself (none on a phone, so its keyboard stays closed): the
  // browser's own autofocus never sees the markup.
  const holder = document.createElement('template');
  holder.innerHTML = content;
  holder.content.querySelectorAll('[autofocus]').forEach((el) => {
    el.removeAttribute('autofocus');
    el.setAttribute('data-autofocus', '');
  });
  card.replaceChildren(holder.content);
  modalHeld = !!held;
  modalDismiss = typeof dismiss === 'function' ? dismiss : null;
  const title = $('h3', card);
  if (title && !modalHeld) {
    title.insertAdjacentHTML('beforeend', html`<button type="button" class="icon-btn sheet-x" aria-label="Close">${icon('close')}</button>`);
  }
  host.classList.remove('hidden');
  if (fresh) {
    host.classList.remove('opening');
    void host.offsetWidth;
    host.classList.add('opening');
  }
  if (onReady) onReady(card);
  if (!phoneWidth()) {
    const first = $('[data-autofocus]', card) || $('input', card);
    if (first) first.focus({ preventScroll: true });
  }
  host.scrollTop = 0;
  card.scrollTop = 0;
  syncBack();
}

function closeModal() {
  const host = $('#modal');
  const card = $('#modalCard');
  if (host.classList.contains('hidden') || host.classList.contains('closing')) return;
  const finish = () => {
    modalTimer = null;
    host.classList.add('hidden');
    host.classList.remove('closing', 'opening');
    card.innerHTML = '';
    card.removeAttribute('style');
  };
  modalHeld = false;
  modalDismiss = null;
  if (reducedMotion()) {
    finish();
  } else {
    host.classList.remove('opening');
    host.classList.add('closing');
    modalTimer = setTimeout(finish, 230);
  }
  syncBack();
}

// The generic ways of closing: they leave a held window open and run its dismiss action.
function dismissModal() {
  if (!modalOpen() || modalHeld) return;
  const dismiss = modalDismiss;
  closeModal();
  if (dismiss) dismiss();
}

// The two buttons that end a box: Cancel (`noId`) and the box's own (`yes`, a button).
function boxActions(noId, yes) {
  return html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="${noId}">Cancel</button>${yes}</div></div>`;
}

function confirmBox(text, label) {
  const name = label || 'OK';
  const danger = /^(Delete|Remove)/.test(name) ? ' danger' : '';
  const yes = html`<button type="button" class="btn primary${danger}" id="cbYes">${name}</button>`;
  return new Promise((resolve) => {
    openModal(html`<h3>Are you sure?</h3><p class="muted">${text}</p>${boxActions('cbNo', yes)}`,
      (card) => {
        $('#cbNo', card).onclick = () => { closeModal(); resolve(false); };
        $('#cbYes', card).onclick = () => { closeModal(); resolve(true); };
      });
  });
}

// A box of one field under `title` and `label`, with Cancel and `action`; answers the field's
// text, or null for Cancel. `input(id)` is the field's markup; ids start with `prefix`. With
// `use`, an async function of the text, the box stays open while it runs and answers its
// result; when it fails, its error is shown and the box stays open for another try.
function fieldBox(prefix, title, label, input, action, use) {
  const save = html`<button type="submit" class="btn primary" id="${prefix}Go">${action}</button>`;
  return new Promise((resolve) => {
    openModal(html`<h3>${title}</h3><form class="form" id="${prefix}Form"><label class="field"><span>${label}</span>${
      input(prefix + 'Value')}</label>${boxActions(prefix + 'No', save)}</form>`,
    (card) => {
      $('#' + prefix + 'No', card).onclick = () => { closeModal(); resolve(null); };
      $('#' + prefix + 'Form', card).onsubmit = async (e) => {
        e.preventDefault();
        const field = $('#' + prefix + 'Value', card);
        const go = $('#' + prefix + 'Go', card);
        if (go.disabled) return;
        let answer = field.value;
        if (use) {
          go.disabled = true;
          try {
            answer = await run(() => use(field.value));
          } catch (x) {
            field.select();
            field.focus();
            return;
          } finally {
            go.disabled = false;
          }
        }
        closeModal();
        resolve(answer);
      };
    });
  });
}

function promptBox(title, label, money) {
  const input = (id) => html`<input id="${id}" type="text" autocomplete="off" autofocus${money ? raw(' data-money') : ''}>`;
  return fieldBox('pb', title, label, input, 'Save').then((value) => (money && value !== null ? toInt(value) : value));
}

function shrinkPhoto(file) {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file);
    const img = new Image();
    img.onload = () => {
      const scale = Math.min(1, 1280 / Math.max(img.naturalWidth, img.naturalHeight));
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(img.naturalWidth * scale);
      canvas.height = Math.round(img.naturalHeight * scale);
      canvas.getContext('2d').drawImage(img, 0, 0, canvas.width, canvas.height);
      const data = canvas.toDataURL('image/jpeg', 0.8);
      URL.revokeObjectURL(url);
      resolve(data);
    };
    img.onerror = () => {
      URL.revokeObjectURL(url);
      reject('That file is not a picture Tindo can open.');
    };
    img.src = url;
  });
}

// A press that starts on the backdrop itself closes the window; one that starts inside does not.
$('#modal').addEventListener('mousedown', (e) => {
  if (e.target === e.currentTarget) dismissModal();
});
$('#modal').addEventListener('click', (e) => {
  if (e.target.closest && e.target.closest('.sheet-x')) dismissModal();
});

// Pulling the phone sheet down by its title.
(function wirePull() {
  const card = $('#modalCard');
  let pull = null;
  card.addEventListener('touchstart', (e) => {
    const title = $('h3', card);
    const t = e.touches[0];
    if (!title || !phoneWidth() || !title.contains(e.target) || e.target.closest('.sheet-x')) return;
    pull = { y: t.clientY, dy: 0, at: performance.now() };
    card.style.transition = 'none';
  }, { passive: true });
  card.addEventListener('touchmove', (e) => {
    if (!pull) return;
    pull.dy = Math.max(0, e.touches[0].clientY - pull.y);
    card.style.transform = 'translateY(' + pull.dy + 'px)';
  }, { passive: true });
  const end = () => {
    if (!pull) return;
    const p = pull;
    pull = null;
    card.style.transition = '';
    const speed = p.dy / Math.max(1, performance.now() - p.at);
    if (p.dy > 120 || (p.dy > 30 && speed > 0.55)) {
      if (modalHeld) {
        springBack(card);
        return;
      }
      dismissModal();
    } else {
      springBack(card);
    }
  };
  card.addEventListener('touchend', end, { passive: true });
  card.addEventListener('touchcancel', end, { passive: true });
})();

function springBack(card) {
  card.style.transition = 'transform 240ms cubic-bezier(.2, .8, .2, 1)';
  card.style.transform = 'translateY(0)';
  setTimeout(() => {
    if (card.style.transform === 'translateY(0)') card.removeAttribute('style');
  }, 260);
}

// Like `promptBox`, but what is typed stays hidden: for PINs and passwords.
// `action` names the button by what it does ("Remove PIN"); "Save" when not given. `use`, when
// given, tries what was typed with the box still open (see `fieldBox`).
function secretBox(title, label, numeric, action, use) {
  const input = (id) => html`<input id="${id}" type="password" autocomplete="off" autofocus${
    numeric ? raw(' inputmode="numeric" maxlength="6"') : ''}>`;
  return fieldBox('sb', title, label, input, action || 'Save', use);
}
