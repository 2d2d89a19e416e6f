// The texts of copying the books over Wi-Fi, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('wifi', {
  'Phone and computer': { lg: 'Essimu ne kompyuta', sw: 'Simu na kompyuta' },
  'Copy all your books between your phone and your computer over the same Wi-Fi. No internet and no cable needed. The device that gets the copy has its books replaced, and a safety copy of its old books is kept.': {
    lg: 'Koppa ebitabo byo byonna wakati w\'essimu yo ne kompyuta yo ku Wi-Fi y\'emu. Tekyetaaga yintaneeti wadde waya. Ekyuma ekifuna kkopi kikyusibwamu ebitabo byakyo, era kkopi y\'obukuumi ey\'ebitabo byakyo ebikadde eterekebwa.',
    sw: 'Nakili daftari zako zote kati ya simu yako na kompyuta yako kupitia Wi-Fi ileile. Hakuna intaneti wala waya inayohitajika. Kifaa kinachopokea nakala kinabadilishiwa daftari zake, na nakala ya usalama ya daftari zake za zamani inahifadhiwa.',
  },
  'Send my books': { lg: 'Weereza ebitabo byange', sw: 'Tuma daftari zangu' },
  'Get books from the other device': { lg: 'Funa ebitabo okuva ku kyuma ekirala', sw: 'Pata daftari kutoka kifaa kingine' },
  'Both devices keep their own books after the copy. If you add records on both, copy again from the one you used last. Two-way syncing is planned for later.': {
    lg: 'Ebyuma byombi bisigaza ebitabo byabyo oluvannyuma lw\'okukoppa. Bw\'owandiika ku byombi, koppa nate okuva ku ky\'okozesezza oluvannyuma. Okukwataganya ku njuyi zombi kuteekeddwateekeddwa gy\'obudde obujja.',
    sw: 'Vifaa vyote viwili vinabaki na daftari zao baada ya kunakili. Ukiandika kwenye vyote viwili, nakili tena kutoka kile ulichotumia mwisho. Kusawazisha pande zote mbili kumepangwa baadaye.',
  },
  'On your phone, open Tindo, go to {settings}, press {get} and type these two things:': {
    lg: 'Ku ssimu yo, ggulawo Tindo, genda ku {settings}, nyiga {get} era owandiike ebintu bino ebibiri:',
    sw: 'Kwenye simu yako, fungua Tindo, nenda kwenye {settings}, bonyeza {get} na uandike vitu hivi viwili:',
  },
  'On your computer, open Tindo, go to {settings}, press {get} and type these two things:': {
    lg: 'Ku kompyuta yo, ggulawo Tindo, genda ku {settings}, nyiga {get} era owandiike ebintu bino ebibiri:',
    sw: 'Kwenye kompyuta yako, fungua Tindo, nenda kwenye {settings}, bonyeza {get} na uandike vitu hivi viwili:',
  },
  'On your phone, open Tindo, go to {settings} and press {send}. Then type the address and code it shows.': {
    lg: 'Ku ssimu yo, ggulawo Tindo, genda ku {settings} era onyige {send}. Oluvannyuma wandiika endagiriro ne koodi by\'ekiraga.',
    sw: 'Kwenye simu yako, fungua Tindo, nenda kwenye {settings} na ubonyeze {send}. Kisha andika anwani na msimbo unaoonyeshwa.',
  },
  'On your computer, open Tindo, go to {settings} and press {send}. Then type the address and code it shows.': {
    lg: 'Ku kompyuta yo, ggulawo Tindo, genda ku {settings} era onyige {send}. Oluvannyuma wandiika endagiriro ne koodi by\'ekiraga.',
    sw: 'Kwenye kompyuta yako, fungua Tindo, nenda kwenye {settings} na ubonyeze {send}. Kisha andika anwani na msimbo unaoonyeshwa.',
  },
  '{first} to {last}': { lg: '{first} okutuuka {last}', sw: '{first} hadi {last}' },
  '{records} ({range}), {accounts}.': { lg: '{records} ({range}), {accounts}.', sw: '{records} ({range}), {accounts}.' },
  'Address': { lg: 'Endagiriro', sw: 'Anwani' },
  'Code': { lg: 'Koodi', sw: 'Msimbo' },
  'Stop sharing': { lg: 'Lekera awo okugabana', sw: 'Acha kushiriki' },
  'Sharing has stopped.': { lg: 'Okugabana kukomye.', sw: 'Kushiriki kumesimama.' },
  'Waiting for your phone.': { lg: 'Tulindirira ssimu yo.', sw: 'Tunasubiri simu yako.' },
  'Waiting for your computer.': { lg: 'Tulindirira kompyuta yo.', sw: 'Tunasubiri kompyuta yako.' },
  'Get the copy': { lg: 'Funa kkopi', sw: 'Pata nakala' },
  'Getting the copy\u2026': { lg: 'Kkopi ejja\u2026', sw: 'Inapata nakala\u2026' },
  'Replace my books with this copy': { lg: 'Kyusa ebitabo byange n\'ekkopi eno', sw: 'Badilisha daftari zangu kwa nakala hii' },
  'Tindo books': { lg: 'Ebitabo bya Tindo', sw: 'Daftari za Tindo' },
  'no records yet': { lg: 'tewannaba biwandiiko', sw: 'hakuna rekodi bado' },
  'Nothing has changed on this device yet.': { lg: 'Tewali kikyuse ku kyuma kino.', sw: 'Hakuna kilichobadilika kwenye kifaa hiki bado.' },
  'Replace all the books on this device with the copy? A safety copy of this device\'s books is kept first.': {
    lg: 'Okyuse ebitabo byonna ku kyuma kino n\'ekkopi? Kkopi y\'obukuumi ey\'ebitabo by\'ekyuma kino esooka kuterekebwa.',
    sw: 'Ubadilishe daftari zote za kifaa hiki kwa nakala? Nakala ya usalama ya daftari za kifaa hiki inahifadhiwa kwanza.',
  },
  'Replace my books': { lg: 'Kyusa ebitabo byange', sw: 'Badilisha daftari zangu' },
  'Books copied': { lg: 'Ebitabo bikoppeddwa', sw: 'Daftari zimenakiliwa' },
});

// The texts that hold a count, by each language's plural rules.
TindoI18n.addCounted({
  'Sent {n} time. Check the other device, then press Stop sharing.': {
    lg: { one: 'Kiweerezeddwa {n} omulundi. Tunuulira ekyuma ekirala, oluvannyuma onyige Lekera awo okugabana.',
      other: 'Kiweerezeddwa {n} emirundi. Tunuulira ekyuma ekirala, oluvannyuma onyige Lekera awo okugabana.' },
    sw: { one: 'Imetumwa {n} mara. Angalia kifaa kingine, kisha bonyeza Acha kushiriki.',
      other: 'Imetumwa {n} mara. Angalia kifaa kingine, kisha bonyeza Acha kushiriki.' },
  },
  'Sharing stops by itself in {n} minute.': {
    lg: { one: 'Okugabana kukoma kwokka mu {n} eddakiika.', other: 'Okugabana kukoma kwokka mu {n} eddakiika.' },
    sw: { one: 'Kushiriki kunasimama chenyewe baada ya {n} dakika.', other: 'Kushiriki kunasimama chenyewe baada ya {n} dakika.' },
  },
  '{n} record': {
    lg: { one: '{n} ekiwandiiko', other: '{n} ebiwandiiko' },
    sw: { one: '{n} rekodi', other: '{n} rekodi' },
  },
});
