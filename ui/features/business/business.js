// The business profile window, used by the welcome and by Settings.
(function () {
  'use strict';

  const BIZ_KINDS = [
    { key: 'shop', label: 'Shop or kiosk' },
    { key: 'online', label: 'Online seller' },
    { key: 'services', label: 'Services' },
    { key: 'farm', label: 'Farm or produce' },
    { key: 'other', label: 'Other' },
  ];

  function bizKindLabel(kind) {
    const k = BIZ_KINDS.find((b) => b.key === kind);
    return k ? k.label : 'Business';
  }

  function openBusiness() {
    const b = (state.boot && state.boot.business) || {};
    const kinds = BIZ_KINDS.map((k) => html`<option value="${k.key}"${k.key === b.kind ? html` selected` : ''}>${k.label}</option>`);
    const country = ownerCountry();
    openModal(html`${[
      html`<h3>Your business</h3><form class="form" id="bizf">`,
      html`<label class="field"><span>Business name</span><input id="bizName" value="${b.name}" placeholder="${ownerCountry().shop}" autofocus></label>`,
      html`<div class="row2"><label class="field"><span>What kind of business?</span><select id="bizKind">${kinds}</select></label>`,
      html`<label class="field"><span>Your name</span><input id="bizOwner" value="${b.owner}" placeholder="Optional"></label></div>`,
      html`<div class="row2"><label class="field"><span>Business phone</span>`,
      html`<input id="bizPhone" type="tel" inputmode="tel" value="${b.phone}" placeholder="${country.phone}"></label>`,
      html`<label class="field"><span>How customers pay you</span>`,
      html`<input id="bizPay" value="${b.pay_to}" placeholder="${country.wallets[0] + ' ' + country.phone + ' (' + country.person + ')'}"></label></div>`,
      html`<p class="muted small">“How customers pay you” is printed on invoices and payment reminders. Everything here stays on this device.</p>`,
      html`<div class="modal-actions"><span></span><div class="right">`,
      html`<button type="button" class="btn" id="bizNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#bizNo', card).onclick = closeModal;
      $('#bizf', card).onsubmit = async (e) => {
        e.preventDefault();
        const profile = {
          name: $('#bizName', card).value,
          kind: $('#bizKind', card).value,
          owner: $('#bizOwner', card).value,
          phone: $('#bizPhone', card).value,
          pay_to: $('#bizPay', card).value,
        };
        try {
          await run(() => api('save_business_profile', { profile }), 'Saved');
        } catch (x) {
          return; // the window stays with what was typed
        }
        closeModal();
        goShow(state.page);
      };
    });
  }

  Tindo.business = { BIZ_KINDS, bizKindLabel, openBusiness };
})();
