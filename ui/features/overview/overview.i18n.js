// The texts of the overview, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Good morning': { lg: 'Wasuze otya', sw: 'Habari za asubuhi' },
  'Good afternoon': { lg: 'Osiibye otya', sw: 'Habari za mchana' },
  'Good evening': { lg: 'Osiibye otya', sw: 'Habari za jioni' },
  'This month': { lg: 'Omwezi guno', sw: 'Mwezi huu' },
  'Left': { lg: 'Ezisigaddewo', sw: 'Iliyobaki' },
  'Short by': { lg: 'Ebulako', sw: 'Upungufu' },
  'Your money': { lg: 'Ensimbi zo', sw: 'Pesa zako' },
  'Manage': { lg: 'Tegeka', sw: 'Simamia' },
  'Cash in hand': { lg: 'Ensimbi eziri mu ngalo', sw: 'Pesa taslimu mkononi' },
  'Counted by Tindo': { lg: 'Ebaliddwa Tindo', sw: 'Imehesabiwa na Tindo' },
  'Same as your last SMS': { lg: "Kye kimu n'obubaka bwo obusembayo", sw: 'Sawa na SMS yako ya mwisho' },
  'Where do you keep your money?': { lg: 'Ensimbi zo ozikuuma wa?', sw: 'Unaweka pesa zako wapi?' },
  'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.': {
    lg: "Yongerako Cash, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli siringi.",
    sw: 'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila shilingi.',
  },
  'Add my money': { lg: 'Yongerako ensimbi zange', sw: 'Ongeza pesa zangu' },
  'Your money helper. Ask in English, Luganda or Swahili.': {
    lg: 'Omuyambi wo ku nsimbi. Buuza mu Lungereza, Luganda oba Luswayiri.',
    sw: 'Msaidizi wako wa pesa. Uliza kwa Kiingereza, Kiganda au Kiswahili.',
  },
  'Ask about your money\u2026': { lg: 'Buuza ku nsimbi zo\u2026', sw: 'Uliza kuhusu pesa zako\u2026' },
  'Ask': { lg: 'Buuza', sw: 'Uliza' },
  'Where is my money going this month?': { lg: 'Ensimbi zange zigenda wa omwezi guno?', sw: 'Pesa zangu zinaenda wapi mwezi huu?' },
  'Can I afford my next bills? What should I do first?': {
    lg: 'Nsobola okusasula ebisale byange ebiddako? Nsooke kukola ki?',
    sw: 'Je, naweza kulipa bili zangu zijazo? Nianze na nini?',
  },
  'How can I grow my profit?': { lg: 'Nnyinza ntya okwongera ku magoba gange?', sw: 'Ninawezaje kukuza faida yangu?' },
  'Nobody owes you money right now': { lg: 'Tewali akulinako bbanja kati', sw: 'Hakuna anayekudai sasa hivi' },
  'Nothing is late': { lg: 'Tewali kikeereye', sw: 'Hakuna kilichochelewa' },
  'Add a few transactions and insights will appear here.': {
    lg: "Wandiika entambula ntono, n'ebyo Tindo by'erabye bijja kulabikira wano.",
    sw: 'Ongeza miamala michache na maarifa yataonekana hapa.',
  },
  'point at a bar to see the amount': { lg: 'teeka akasongezo ku kikondo olabe omuwendo', sw: 'elekeza kwenye mstari uone kiasi' },
  'Last 6 months': { lg: 'Emyezi 6 egiyise', sw: 'Miezi 6 iliyopita' },
  'In': { lg: 'Eziyingidde', sw: 'Iliyoingia' },
  'Out': { lg: 'Ezifulumye', sw: 'Iliyotoka' },
  'Business spending': { lg: 'Ensaasaanya ya bizinensi', sw: 'Matumizi ya biashara' },
  'Personal spending': { lg: "Ensaasaanya ey'awaka", sw: 'Matumizi binafsi' },
  'No bills in the next 45 days.': { lg: 'Tewali bisale mu nnaku 45 eziddako.', sw: 'Hakuna bili katika siku 45 zijazo.' },
  'Today': { lg: 'Leero', sw: 'Leo' },
  'Add a payee when you record spending to see this.': {
    lg: "Wandiika gw'osasudde bw'owandiika ensaasaanya olabe kino.",
    sw: 'Ongeza uliyemlipa unaporekodi matumizi ili uone hii.',
  },
  'Start with one transaction': { lg: "Tandika n'entambula emu", sw: 'Anza na muamala mmoja' },
});

TindoI18n.addCounted({
  '{d} of {n} day of {month}': {
    lg: { one: 'Olunaku {d} ku {n} mu {month}', other: 'Olunaku {d} ku nnaku {n} mu {month}' },
    sw: { one: 'Siku {d} kati ya {n} ya {month}', other: 'Siku {d} kati ya {n} za {month}' },
  },
  '{n} time': {
    lg: { one: 'omulundi {n}', other: 'emirundi {n}' },
    sw: { one: 'mara {n}', other: 'mara {n}' },
  },
});
